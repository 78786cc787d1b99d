#include "foundation/json/JsonSerializer.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/JsonText.h"

namespace {

std::string MemberLabel(std::string_view name) {
    return name.empty() ? std::string("Json value") : "Json member \"" + std::string(name) + "\"";
}

// "a string", "an object", "null": how a JSON value is named in messages.
std::string KindOf(const nlohmann::ordered_json& json) {
    if (json.is_null())
        return "null";
    std::string kind = json.type_name();
    bool vowel = kind.find_first_of("aeiou") == 0;
    return (vowel ? "an " : "a ") + kind;
}

}  // namespace

JsonSerializer::Json JsonSerializer::Parse(std::string_view text) {
    Json json;
    try {
        json = engine::JsonText::Parse(text);
    } catch (const engine::FormatException& refused) {
        throw MalformedJsonException(std::string("Text ") + refused.what(), std::string(text));
    }
    if (!json.is_object()) {
        throw MalformedJsonException(
            "Json text holds " + KindOf(json) + " where an object was expected", std::string(text));
    }
    return json;
}

std::string JsonSerializer::Dump(const Json& json, bool prettyPrint) {
    std::string text;
    DumpValue(json, prettyPrint, 0, text);
    return text;
}

// nlohmann's own writer prints doubles with Grisu2, which is not always the
// shortest text (2.749105e+20 comes out as 2.7491049999999998e+20), so numbers
// with a fraction are printed here and everything else by nlohmann. The layout
// is nlohmann's: compact without any white space, or four-space indents.
void JsonSerializer::DumpValue(const Json& json, bool prettyPrint, int depth, std::string& out) {
    if (json.is_number_float()) {
        DumpDouble(json.get<double>(), out);
    } else if (json.is_object() && !json.empty()) {
        DumpContainer(json, true, prettyPrint, depth, out);
    } else if (json.is_array() && !json.empty()) {
        DumpContainer(json, false, prettyPrint, depth, out);
    } else {
        // Texts are kept as given; bytes that are not UTF-8 cannot be written as
        // JSON, so they become U+FFFD rather than failing the save.
        out += json.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

void JsonSerializer::DumpContainer(const Json& json, bool isObject, bool prettyPrint, int depth,
                                   std::string& out) {
    out += isObject ? '{' : '[';
    bool first = true;
    for (auto item = json.begin(); item != json.end(); ++item) {
        if (!first)
            out += ',';
        first = false;
        if (prettyPrint)
            out.append("\n").append(static_cast<std::size_t>(depth + 1) * 4, ' ');
        if (isObject) {
            out += Json(item.key()).dump(-1, ' ', false, Json::error_handler_t::replace);
            out += prettyPrint ? ": " : ":";
        }
        DumpValue(item.value(), prettyPrint, depth + 1, out);
    }
    if (prettyPrint)
        out.append("\n").append(static_cast<std::size_t>(depth) * 4, ' ');
    out += isObject ? '}' : ']';
}

void JsonSerializer::DumpDouble(double value, std::string& out) {
    if (!std::isfinite(value)) {
        out += "null";  // JSON has no such numbers; only text read by Parse can hold them
        return;
    }
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    out += text;
    // Whole numbers keep a ".0", so the text still reads as a fraction.
    if (text.find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

const JsonSerializer::Json* JsonSerializer::FindMember(const Json& json, std::string_view name,
                                                       const std::string_view* formerNames,
                                                       std::size_t formerCount) {
    auto found = json.find(std::string(name));
    for (std::size_t i = 0; found == json.end() && i < formerCount; ++i) {
        found = json.find(std::string(formerNames[i]));
    }
    if (found == json.end() || found->is_null())
        return nullptr;
    return &*found;
}

bool JsonSerializer::IntegralDouble(double value, std::int64_t& result) {
    // The bounds are exact powers of two, so the comparison is exact too.
    constexpr double LIMIT = 9223372036854775808.0;
    if (!std::isfinite(value) || std::trunc(value) != value)
        return false;
    if (value < -LIMIT || value >= LIMIT)
        return false;
    result = static_cast<std::int64_t>(value);
    return true;
}

JsonSerializer::Json JsonSerializer::WriteFloat(float value, std::string_view name) {
    if (!std::isfinite(value)) {
        throw MalformedJsonException(MemberLabel(name) + " holds " + std::to_string(value) +
                                     ", which Json cannot represent");
    }
    // The JSON number is the double nearest to the float's shortest text, so the
    // writer prints that text (0.1f is written 0.1, not 0.10000000149011612).
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = 0.0;
    std::from_chars(buffer, written.ptr, widened);
    return Json(widened);
}

JsonSerializer::Json JsonSerializer::WriteDouble(double value, std::string_view name) {
    if (!std::isfinite(value)) {
        throw MalformedJsonException(MemberLabel(name) + " holds " + std::to_string(value) +
                                     ", which Json cannot represent");
    }
    return Json(value);
}

float JsonSerializer::ReadFloat(const Json& json, std::string_view name) {
    if (json.is_number_integer() || json.is_number_unsigned()) {
        // Rounds to the nearest float, ties to even: 16777217 reads as 16777216.
        return json.is_number_unsigned() ? static_cast<float>(json.get<std::uint64_t>())
                                         : static_cast<float>(json.get<std::int64_t>());
    }
    double value = ReadDouble(json, name);
    if (!std::isfinite(static_cast<float>(value)))
        throw OutOfRange(json, name);
    // Round the decimal text to float directly: going through the double would
    // round twice. The shortest text of a double read from at most 15 digits is
    // those digits, so this is the float nearest the stored text.
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    float result = 0.0f;
    auto parsed = std::from_chars(buffer, written.ptr, result);
    if (parsed.ec != std::errc())
        result = static_cast<float>(value);  // subnormal results
    return result;
}

double JsonSerializer::ReadDouble(const Json& json, std::string_view name) {
    if (!json.is_number())
        throw WrongType(json, "a number", name);
    double value = json.get<double>();
    if (!std::isfinite(value))
        throw OutOfRange(json, name);
    return value;
}

MalformedJsonException JsonSerializer::WrongType(const Json& json, std::string_view expected,
                                                 std::string_view name) {
    return MalformedJsonException(MemberLabel(name) + " holds " + KindOf(json) + " where " +
                                  std::string(expected) + " was expected");
}

MalformedJsonException JsonSerializer::OutOfRange(const Json& json, std::string_view name) {
    return MalformedJsonException(MemberLabel(name) + " holds " + json.dump() +
                                  ", which is out of range for the field");
}
