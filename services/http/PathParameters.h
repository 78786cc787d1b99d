#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/maths/Decimal.h"
#include "foundation/time/DateTime.h"

namespace KeloUtilities::Networking {

// A query value: a primitive, a decimal, text, a date-time, or an array of
// text, 32-bit integers, floats, doubles, booleans or date-times (each array
// element becomes its own "key[]=value" pair). Keeping the kinds a closed set
// turns "a type that is not allowed" into a compile error.
using PathParameterValue =
    std::variant<bool, char, std::int32_t, std::int64_t, std::uint32_t, std::uint64_t, float,
                 double, Maths::Decimal, std::string, DateTime, std::vector<std::string>,
                 std::vector<std::int32_t>, std::vector<float>, std::vector<double>,
                 std::vector<bool>, std::vector<DateTime>>;

// Keys and values in the order they are to appear in the query.
using PathParameters = std::vector<std::pair<std::string, PathParameterValue>>;

class PathParameterText {
public:
    // The URL with "?" and the query appended; unchanged for no parameters.
    static std::string GenerateUrl(const std::string& url, const PathParameters& parameters);
    // One value's query text: "k=v" for a single value, "k[]=a&k[]=b" for an array.
    static std::string QueryPart(std::string_view key, const PathParameterValue& value);
    // The value's text form: True/False, shortest round-trip numbers, RFC 1123 dates.
    static std::string ScalarText(const PathParameterValue& value);
    // Escapes everything but letters, digits and "-_.~", as UTF-8 bytes.
    static std::string PercentEncode(std::string_view text);
};

}  // namespace KeloUtilities::Networking
