#include "engine/core/JsonText.h"

#include <string>

#include "engine/core/Exceptions.h"

namespace engine {

nlohmann::ordered_json JsonText::Parse(std::string_view text) {
    using Json = nlohmann::ordered_json;
    if (text.size() > MAX_BYTES) {
        throw FormatException("is " + std::to_string(text.size()) + " bytes long, more than the " +
                              std::to_string(MAX_BYTES) + " allowed");
    }
    // The parser reports how many containers enclose each one it opens.
    const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= MAX_DEPTH)
            throw FormatException("nests deeper than " + std::to_string(MAX_DEPTH) + " levels");
        return true;
    };
    try {
        return Json::parse(text, limitDepth);
    } catch (const Json::exception& error) {
        // Syntax errors and numbers out of range ("1e400") alike.
        throw FormatException(std::string("is not valid JSON: ") + error.what());
    }
}

}  // namespace engine
