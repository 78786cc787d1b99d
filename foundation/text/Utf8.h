#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace KeloUtilities {

// One character of UTF-8 text. A byte that does not start a well-formed sequence is a
// character of its own (length 1, not valid), so text helpers can copy it through unchanged.
struct Utf8Char {
    char32_t codePoint;
    std::size_t length;
    bool valid;
};

// Decoding and encoding of UTF-8, the encoding of every string in the game.
class Utf8 {
public:
    Utf8() = delete;

    static constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

    // The character starting at `position` (which must be inside the text). Overlong forms,
    // surrogates and values beyond U+10FFFF are not valid.
    static Utf8Char DecodeAt(std::string_view text, std::size_t position);
    static void Append(std::string& text, char32_t codePoint);
    static std::string Encode(char32_t codePoint);
    // The number of characters, each malformed byte counting as one.
    static std::size_t Length(std::string_view text);
};

}  // namespace KeloUtilities
