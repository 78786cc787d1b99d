#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace KeloUtilities {

// Text clean-up and case conversion. Strings are UTF-8; "character" means a Unicode code
// point, and a malformed byte counts as one character that no class below contains. Every
// operation returns a new string.
class StringExtensions {
public:
    StringExtensions() = delete;

    // Null, empty, or exactly "null" (case matters): what a JSON field holds when it holds
    // nothing.
    static bool IsNullOrEmptyJSON(std::string_view str);
    static bool IsNullOrEmptyJSON(const std::string& str) {
        return IsNullOrEmptyJSON(std::string_view(str));
    }
    static bool IsNullOrEmptyJSON(const char* str) {
        return str == nullptr || IsNullOrEmptyJSON(std::string_view(str));
    }
    static bool IsNullOrEmptyJSON(const std::optional<std::string>& str) {
        return !str || IsNullOrEmptyJSON(std::string_view(*str));
    }

    // Drops U+0000 to U+001F (tab, line feed and carriage return too); U+007F stays.
    static std::string RemoveControlCharacters(std::string_view input);
    // Typographic quotes, ellipsis, dashes, circumflex and angle quotes to their ASCII forms.
    static std::string ReplaceMSWordChars(std::string_view input);
    // Drops every Unicode white-space character.
    static std::string RemoveWhiteSpaces(std::string_view input);
    // Removes `length` characters at `index`, then inserts `replace` there. An index or length
    // outside the string is an out-of-range error.
    static std::string ReplaceAt(std::string_view str, int index, int length,
                                 std::string_view replace);
    // Trims Unicode punctuation from both ends; a character listed in ignoredPunctuation is
    // not punctuation here and stops the trimming on its side.
    static std::string TrimPunctuation(std::string_view value,
                                       std::u32string_view ignoredPunctuation);
    // A space becomes "_"; an upper-case letter becomes "_" and its lower-case form, except
    // the first character, which is only lower-cased.
    static std::string ToSnakeCase(std::string_view s);
};

}  // namespace KeloUtilities
