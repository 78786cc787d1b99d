/*
 * Turns typed query parameters into an escaped query string. GenerateUrl joins the parts in the
 * order given, QueryPart shapes each as a single pair or as repeated array pairs, and TextOf picks
 * the text form from the value's type before PercentEncode escapes it. Keys and values are escaped
 * separately, so an "&" or "=" inside them cannot be mistaken for a separator.
 */
#include "services/http/PathParameters.h"

#include <fmt/format.h>

#include <charconv>
#include <type_traits>

#include "services/http/HeaderValues.h"

namespace KeloUtilities::Networking {

namespace {

template <typename T>
inline constexpr bool IS_ARRAY = false;
// Lets the visitors below tell the array kinds of the variant from the single ones at compile
// time.
template <typename T>
inline constexpr bool IS_ARRAY<std::vector<T>> = true;

template <typename T>
std::string ShortestText(T number) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    // to_chars writes no terminating zero, so the end it returns sets the length.
    return std::string(buffer, result.ptr);
}

template <typename T>
std::string TextOf(const T& value) {
    // bool and char must be tested before the arithmetic case, which also matches them: true would
    // lose its "True" form and 'A' would come out as "65".
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return ShortestText(value);
    } else if constexpr (std::is_same_v<T, Maths::Decimal>) {
        return value.ToString();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else {
        // Only dates may reach this branch; a kind added to the variant without a branch of its
        // own stops the build here.
        static_assert(std::is_same_v<T, DateTime>);
        return HeaderValues::Rfc1123(value);
    }
}

}  // namespace

std::string PathParameterText::PercentEncode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                                c == '~';
        if (unreserved) {
            encoded += c;
        } else {
            // The cast keeps bytes above 0x7F from being formatted as negative numbers. Each byte
            // is escaped by itself: a blank gives "%20" and a UTF-8 "é" gives "%C3%A9".
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

std::string PathParameterText::ScalarText(const PathParameterValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (IS_ARRAY<T>) {
                // An array has no single text form, so it gives empty text.
                return {};
            } else {
                return TextOf(v);
            }
        },
        value);
}

std::string PathParameterText::QueryPart(std::string_view key, const PathParameterValue& value) {
    const std::string encodedKey = PercentEncode(key);
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (IS_ARRAY<T>) {
                std::string part;
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (i > 0)
                        part += '&';
                    // The brackets are written as they are, outside the escaped key: "id" with 3
                    // and 5 gives "id[]=3&id[]=5". The cast is for std::vector<bool>, whose
                    // elements are proxy objects and not real bools.
                    part += fmt::format(
                        "{0}[]={1}", encodedKey,
                        PercentEncode(TextOf(static_cast<typename T::value_type>(v[i]))));
                }
                return part;
            } else {
                return fmt::format("{0}={1}", encodedKey, PercentEncode(TextOf(v)));
            }
        },
        value);
}

std::string PathParameterText::GenerateUrl(const std::string& url,
                                           const PathParameters& parameters) {
    if (parameters.empty())
        return url;
    std::string query;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0)
            query += '&';
        query += QueryPart(parameters[i].first, parameters[i].second);
    }
    return fmt::format("{0}?{1}", url, query);
}

}  // namespace KeloUtilities::Networking
