/*
 * Checks string helpers on UTF-8 text: removing, replacing and trimming characters, and conversion
 * to snake case. The helpers work on whole characters and not on bytes, so the inputs mix ASCII
 * with accented, Greek and Japanese text, and the last test feeds in bytes that are not valid
 * UTF-8.
 */
#include "foundation/text/StringExtensions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Exceptions.h"

namespace {

using KeloUtilities::StringExtensions;

TEST(StringExtensionsTest, IsNullOrEmptyJSON) {
    struct Case {
        const char* text;
        bool expected;
    };
    // Only the empty text and the exact word null count; neither case nor surrounding spaces are
    // evened out.
    const Case cases[] = {{"", true},   {"null", true}, {"NULL", false},  {"Null", false},
                          {" ", false}, {"nul", false}, {"null ", false}, {"{}", false}};
    for (const Case& c : cases)
        EXPECT_EQ(StringExtensions::IsNullOrEmptyJSON(c.text), c.expected) << c.text;
    EXPECT_TRUE(StringExtensions::IsNullOrEmptyJSON(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(StringExtensions::IsNullOrEmptyJSON(std::optional<std::string>{}));
    EXPECT_FALSE(StringExtensions::IsNullOrEmptyJSON(std::optional<std::string>{"0"}));
}

TEST(StringExtensionsTest, RemoveControlCharactersKeepsDeleteAndNonAscii) {
    // The zero is added as a single char, since inside a literal it would end the string early.
    // Codes below 0x20 are removed, while 0x7F stays.
    const std::string input = std::string("a\tb\nc\rd") + '\0' + "\x01\x1f\x7f" + "é";
    EXPECT_EQ(StringExtensions::RemoveControlCharacters(input),
              "abcd\x7f"
              "é");
}

TEST(StringExtensionsTest, ReplaceMSWordChars) {
    EXPECT_EQ(StringExtensions::ReplaceMSWordChars("‘a’ ‚b “c” „d… e–f—g ˆ ‹h›"),
              "'a' 'b \"c\" \"d... e-f-g ^ <h>");
    // The double angle quotes are left alone, although the single ones above become < and >.
    EXPECT_EQ(StringExtensions::ReplaceMSWordChars("é€«»"), "é€«»");
}

TEST(StringExtensionsTest, RemoveWhiteSpacesRemovesUnicodeWhiteSpaceOnly) {
    // U+00A0, U+2003, U+3000, U+2028 and U+0085 are white space; U+200B (zero width space)
    // is not.
    EXPECT_EQ(
        StringExtensions::RemoveWhiteSpaces(" a\tb\u00A0c\u2003d\u3000e\u200Bf\n\u2028g\u0085"),
        "abcde\u200Bfg");
}

TEST(StringExtensionsTest, ReplaceAtCountsCharacters) {
    struct Case {
        const char* str;
        int index;
        int length;
        const char* replace;
        const char* expected;
    };
    // Index and length count characters: é takes two bytes but is replaced with a length of 1. An
    // index equal to the length is allowed with length 0 and appends.
    const Case cases[] = {
        {"hello", 1, 3, "EY", "hEYo"}, {"hello", 5, 0, "!", "hello!"},   {"hello", 0, 5, "", ""},
        {"héllo", 1, 1, "e", "hello"}, {"日本語", 2, 1, "人", "日本人"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringExtensions::ReplaceAt(c.str, c.index, c.length, c.replace), c.expected)
            << c.str;
    // A negative index, a negative length, a range past the end (3 + 3 is more than 5) and a start
    // beyond the end.
    for (const auto& [index, length] : {std::pair{-1, 1}, {1, -1}, {3, 3}, {6, 0}})
        EXPECT_THROW(StringExtensions::ReplaceAt("hello", index, length, "x"),
                     engine::ArgumentOutOfRangeException)
            << index << ", " << length;
}

TEST(StringExtensionsTest, TrimPunctuation) {
    struct Case {
        const char* value;
        std::u32string_view ignored;
        const char* expected;
    };
    // Only the two ends are trimmed, so the dot in a.b stays. An ignored character stops the
    // trimming: with "!" ignored, "...abc!?" loses the ? and keeps the !.
    const Case cases[] = {
        {"...abc!?", U"", "abc"},
        {"...abc!?", U"!", "abc!"},
        {"!!!", U"", ""},
        {"", U"", ""},
        {"abc", U"", "abc"},
        {"a.b", U"", "a.b"},
        {"-_(x)_-", U"", "x"},
        {"«¿Qué?»", U"", "Qué"},
        // Symbols are not punctuation.
        {"$5+", U"", "$5+"},
        {"(x)", U"(", "(x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringExtensions::TrimPunctuation(c.value, c.ignored), c.expected) << c.value;
}

TEST(StringExtensionsTest, ToSnakeCase) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // A capital is lowered and gets an underscore before it unless it comes first. A space turns
    // into an underscore of its own, which is why "Hello World" has two.
    const Case cases[] = {
        {"HelloWorld", "hello_world"},
        {"Hello World", "hello__world"},
        {"helloWorld", "hello_world"},
        {"ABC", "a_b_c"},
        {"x1Y", "x1_y"},
        {"", ""},
        {"ÉtéÀ", "été_à"},
        {"ΣοφίαΩ", "σοφία_ω"},
        {"already_snake", "already_snake"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringExtensions::ToSnakeCase(c.input), c.expected) << c.input;
}

TEST(StringExtensionsTest, MalformedBytesPassThrough) {
    // The literal is split because A and b are hex digits and would otherwise be read as part of
    // the \x escape. The stray byte counts as a preceding character, so A gets its underscore.
    EXPECT_EQ(StringExtensions::ToSnakeCase("\xff"
                                            "Ab"),
              "\xff"
              "_ab");
    // Side by side these two bytes would be é. Parted by the space, each is malformed and kept,
    // and only the space goes.
    EXPECT_EQ(StringExtensions::RemoveWhiteSpaces("\xc3 \xa9"), "\xc3\xa9");
    // A three-byte character cut off after two bytes stays, while the ! behind it is still
    // trimmed.
    EXPECT_EQ(StringExtensions::TrimPunctuation("\xe2\x80!", U""), "\xe2\x80");
}

}  // namespace
