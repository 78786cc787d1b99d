/*
 * Checks the UTF-8 coder and the Unicode character classes with values picked where their rules
 * change. The Utf8 tests send code points through Encode and DecodeAt, then feed broken bytes to
 * DecodeAt and Length. The UnicodeCategories tests pair members of a class with near misses and
 * share no state.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/text/UnicodeCategories.h"
#include "foundation/text/Utf8.h"

namespace {

using KeloUtilities::UnicodeCategories;
using KeloUtilities::Utf8;

TEST(Utf8Test, RoundTripsAtEveryLengthBoundary) {
    // The values sit on both sides of each change in encoded length: U+007F takes one byte, U+0080
    // two, U+0800 three and U+10000 four.
    for (const char32_t c :
         {U'\0', U'\x7F', U'\x80', U'\u07FF', U'\u0800', U'\uFFFF', U'\U00010000', U'\U0010FFFF'}) {
        const std::string text = Utf8::Encode(c);
        const auto decoded = Utf8::DecodeAt(text, 0);
        EXPECT_TRUE(decoded.valid) << static_cast<unsigned>(c);
        EXPECT_EQ(decoded.codePoint, c);
        EXPECT_EQ(decoded.length, text.size());
    }
    // A surrogate and a value past U+10FFFF have no UTF-8 form, so Encode gives the replacement
    // character.
    EXPECT_EQ(Utf8::Encode(0xD800), "\uFFFD");
    EXPECT_EQ(Utf8::Encode(0x110000), "\uFFFD");
}

TEST(Utf8Test, MalformedBytesAreCharactersOfTheirOwn) {
    for (const char* bad :
         {"\xC0\xAF", "\xED\xA0\x80", "\xE2\x82", "\xF4\x90\x80\x80", "\x80", "\xFF"}) {
        const auto decoded = Utf8::DecodeAt(bad, 0);
        EXPECT_FALSE(decoded.valid) << bad;
        // One byte even for a longer broken sequence, so a reader that steps by length still moves
        // on; Length counts "\xC0\xAF" as 2 for the same reason.
        EXPECT_EQ(decoded.length, 1u);
    }
    EXPECT_EQ(Utf8::Length("aé😀"), 3u);
    EXPECT_EQ(Utf8::Length("\xC0\xAF"), 2u);
}

TEST(UnicodeCategoriesTest, Classes) {
    for (const char32_t c : {U'!', U'¿', U'«', U'»', U'_', U'-', U'(', U'\u2014', U'\u3001'})
        EXPECT_TRUE(UnicodeCategories::IsPunctuation(c)) << static_cast<unsigned>(c);
    // Currency, math and modifier signs are symbols in Unicode, not punctuation.
    for (const char32_t c : {U'$', U'+', U'a', U'^', U'|', U'€'})
        EXPECT_FALSE(UnicodeCategories::IsPunctuation(c)) << static_cast<unsigned>(c);

    for (const char32_t c : {U'A', U'É', U'Ω', U'Ж', U'\U00010400'})
        EXPECT_TRUE(UnicodeCategories::IsUpperCaseLetter(c)) << static_cast<unsigned>(c);
    // Title-case letters (U+01C5) are not upper case.
    for (const char32_t c : {U'a', U'1', U'\u01C5', U'ß'})
        EXPECT_FALSE(UnicodeCategories::IsUpperCaseLetter(c)) << static_cast<unsigned>(c);

    for (const char32_t c : {U'7', U'\u0663', U'\U0001D7D8'})
        EXPECT_TRUE(UnicodeCategories::IsDecimalDigit(c)) << static_cast<unsigned>(c);
    // A fraction and a Roman numeral have numeric values but are not decimal digits.
    for (const char32_t c : {U'a', U'\u00BD', U'\u2163'})
        EXPECT_FALSE(UnicodeCategories::IsDecimalDigit(c)) << static_cast<unsigned>(c);
}

TEST(UnicodeCategoriesTest, LowerCaseMapping) {
    struct Case {
        char32_t upper;
        char32_t lower;
    };
    const Case cases[] = {
        {U'A', U'a'},
        {U'Ω', U'ω'},
        {U'Ж', U'ж'},
        {U'\u0100', U'\u0101'},
        {U'\u0102', U'\u0103'},
        // A lower-case letter between upper-case ones of an alternating block stays.
        {U'\u0101', U'\u0101'},
        {U'\u0130', U'i'},
        {U'\U00010400', U'\U00010428'},
        {U'1', U'1'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnicodeCategories::ToLowerCase(c.upper), c.lower)
            << static_cast<unsigned>(c.upper);
}

}  // namespace
