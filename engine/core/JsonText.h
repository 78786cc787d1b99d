#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The one way outside text (content files, stored values) becomes JSON. Text
// that nests deeper than MAX_DEPTH or is longer than MAX_BYTES is refused before
// it can cost a deep recursion (the insertion-ordered object copies its members
// recursively) or unbounded memory; real content nests a handful of levels and
// weighs a few kilobytes. Every refusal, the JSON library's own errors included,
// is a FormatException whose message reads after the subject: "Resource 'x' " +
// what(), so each caller wraps it in its own error naming its file or key.
class JsonText {
public:
    static constexpr int MAX_DEPTH = 100;
    static constexpr std::size_t MAX_BYTES = 4 * 1024 * 1024;

    static nlohmann::ordered_json Parse(std::string_view text);
};

}  // namespace engine
