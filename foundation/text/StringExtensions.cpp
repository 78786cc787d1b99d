/*
 * Cleans up and converts UTF-8 text by decoding it one character at a time. The filters and
 * converters visit the characters in order and append either the original bytes or a substitute to
 * a new string. The operations that work by position first build a table of byte offsets, so that
 * a cut falls between characters and not inside one. Malformed bytes pass through the visiting
 * operations unchanged.
 */
#include "foundation/text/StringExtensions.h"

#include <cstddef>
#include <vector>

#include "engine/core/Exceptions.h"
#include "foundation/text/UnicodeCategories.h"
#include "foundation/text/Utf8.h"

namespace KeloUtilities {

namespace {

// Calls visit(character, bytes) for each character in order.
template <typename Visit>
void ForEachCharacter(std::string_view text, Visit&& visit) {
    // Each step advances by the decoded length, so the loop relies on DecodeAt reporting at least
    // one byte, for malformed input too.
    for (std::size_t position = 0; position < text.size();) {
        const Utf8Char c = Utf8::DecodeAt(text, position);
        visit(c, text.substr(position, c.length));
        position += c.length;
    }
}

// The ASCII stand-in of a typographic character, or empty when it has none. The characters
// replaced and their replacements never overlap, so one pass does what replacing the rows of
// the table one after the other would do.
std::string_view MSWordReplacement(char32_t c) {
    switch (c) {
        case 0x2018:
        case 0x2019:
        case 0x201A:
            return "'";
        case 0x201C:
        case 0x201D:
        case 0x201E:
            return "\"";
        case 0x2026:
            return "...";
        case 0x2013:
        case 0x2014:
            return "-";
        case 0x02C6:
            return "^";
        case 0x2039:
            return "<";
        case 0x203A:
            return ">";
        default:
            return {};
    }
}

// The byte offset of each character's start, and the text's size at the end.
std::vector<std::size_t> CharacterOffsets(std::string_view text) {
    std::vector<std::size_t> offsets;
    for (std::size_t position = 0; position < text.size();
         position += Utf8::DecodeAt(text, position).length)
        offsets.push_back(position);
    // The closing entry lets the end of the text be looked up like a character start, so the table
    // has one entry more than there are characters. A two-byte letter after "a" gives 0, 1, 3, and
    // empty text gives just 0.
    offsets.push_back(text.size());
    return offsets;
}

bool IsTrimmable(const Utf8Char& c, std::u32string_view ignoredPunctuation) {
    // A malformed byte is not trimmable, so it stops the trimming on its side.
    return c.valid && UnicodeCategories::IsPunctuation(c.codePoint) &&
           ignoredPunctuation.find(c.codePoint) == std::u32string_view::npos;
}

}  // namespace

bool StringExtensions::IsNullOrEmptyJSON(std::string_view str) {
    return str.empty() || str == "null";
}

std::string StringExtensions::RemoveControlCharacters(std::string_view input) {
    // Bytes below 0x20 only ever stand for themselves in UTF-8, so this works byte-wise.
    std::string result;
    result.reserve(input.size());
    for (const char byte : input)
        if (static_cast<unsigned char>(byte) >= 0x20)
            result.push_back(byte);
    return result;
}

std::string StringExtensions::ReplaceMSWordChars(std::string_view input) {
    std::string result;
    result.reserve(input.size());
    ForEachCharacter(input, [&](const Utf8Char& c, std::string_view bytes) {
        const std::string_view replacement =
            c.valid ? MSWordReplacement(c.codePoint) : std::string_view{};
        result.append(replacement.empty() ? bytes : replacement);
    });
    return result;
}

std::string StringExtensions::RemoveWhiteSpaces(std::string_view input) {
    std::string result;
    result.reserve(input.size());
    ForEachCharacter(input, [&](const Utf8Char& c, std::string_view bytes) {
        if (!c.valid || !UnicodeCategories::IsWhiteSpace(c.codePoint))
            result.append(bytes);
    });
    return result;
}

std::string StringExtensions::ReplaceAt(std::string_view str, int index, int length,
                                        std::string_view replace) {
    if (index < 0)
        throw engine::ArgumentOutOfRangeException("index", "StartIndex cannot be less than zero.");
    if (length < 0)
        throw engine::ArgumentOutOfRangeException("length", "Count cannot be less than zero.");
    const std::vector<std::size_t> offsets = CharacterOffsets(str);
    const std::size_t characters = offsets.size() - 1;
    // Both numbers are known to be non-negative here, so the casts keep their values and the
    // unsigned sum cannot wrap. An index equal to the character count with length 0 passes and
    // appends the replacement.
    if (static_cast<std::size_t>(index) + static_cast<std::size_t>(length) > characters)
        throw engine::ArgumentOutOfRangeException(
            "length", "Index and count must refer to a location within the string.");
    const std::size_t start = offsets[static_cast<std::size_t>(index)];
    // With "héllo", index 1 and length 2, the offsets are 0, 1, 3, 4, 5, 6. Start is 1 and stop is
    // 4, so replacing with "a" gives "halo".
    const std::size_t stop =
        offsets[static_cast<std::size_t>(index) + static_cast<std::size_t>(length)];
    std::string result(str.substr(0, start));
    result.append(replace);
    result.append(str.substr(stop));
    return result;
}

std::string StringExtensions::TrimPunctuation(std::string_view value,
                                              std::u32string_view ignoredPunctuation) {
    const std::vector<std::size_t> offsets = CharacterOffsets(value);
    const std::size_t characters = offsets.size() - 1;
    std::size_t first = 0;
    while (first < characters &&
           IsTrimmable(Utf8::DecodeAt(value, offsets[first]), ignoredPunctuation))
        ++first;
    std::size_t last = characters;
    // Stopping at first keeps the range from turning negative. For "?!" with nothing ignored,
    // first is already 2, so last stays 2 and the result is empty.
    while (last > first &&
           IsTrimmable(Utf8::DecodeAt(value, offsets[last - 1]), ignoredPunctuation))
        --last;
    return std::string(value.substr(offsets[first], offsets[last] - offsets[first]));
}

std::string StringExtensions::ToSnakeCase(std::string_view s) {
    std::string result;
    // The extra half is only a guess at the room for added underscores; the string still grows
    // when needed.
    result.reserve(s.size() + s.size() / 2);
    bool atStart = true;
    ForEachCharacter(s, [&](const Utf8Char& c, std::string_view bytes) {
        if (c.valid && c.codePoint == U' ') {
            result.push_back('_');
        } else if (c.valid && UnicodeCategories::IsUpperCaseLetter(c.codePoint)) {
            // Each capital is treated on its own, so "MyID" becomes "my_i_d". A space before a
            // capital adds its own underscore, so "My Name" becomes "my__name".
            if (!atStart)
                result.push_back('_');
            Utf8::Append(result, UnicodeCategories::ToLowerCase(c.codePoint));
        } else {
            result.append(bytes);
        }
        atStart = false;
    });
    return result;
}

}  // namespace KeloUtilities
