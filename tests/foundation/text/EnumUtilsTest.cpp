/*
 * Checks the enum helpers: bit tests, member lists and extremes, conversion to and from text, and
 * random picks. Where members or names are needed, the helpers get them from a specialization of
 * EnumNames, supplied here for two of the enumerations. A specialization cannot stand inside an
 * unnamed namespace, so that namespace is closed and opened again around them. Many expected lists
 * rest on members being ordered by unsigned value, which puts -1 last.
 */
#include "foundation/text/EnumUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"

namespace {

// PRIMARY is 4 + 8 + 16 = 28 and ALL has every bit set. No member but ALL holds the bit of value
// 1, which lets the text tests build values that cannot be spelled with names.
enum class Paint : int {
    None = 0,
    Random = 2,
    Red = 4,
    Green = 8,
    Blue = 16,
    PRIMARY = 28,
    ALL = -1
};
// Has no EnumNames, so it serves only the tests that compare bits.
enum class Kind : int { ClassicDiz = 1, AnchorDiz = 512, IceTile = 1024 };
// B and A share the value 1, and Zero is declared between them, so the tests can see both sorting
// and the handling of equal values.
enum class Twins : int { B = 1, Zero = 0, A = 1 };
// Wider than 32 bits; the type below is narrower. The bit tests answer false for both, even when a
// value is compared with itself.
enum class Wide : std::int64_t { Bit = 1 };
enum class Narrow : std::uint8_t { Bit = 1 };
enum class Unlisted { X = 3 };

// Scoped enumerations have no built-in |. The result need not be a member: Red | Green is 12.
constexpr Paint operator|(Paint a, Paint b) {
    return static_cast<Paint>(static_cast<int>(a) | static_cast<int>(b));
}

}  // namespace

template <>
struct KeloUtilities::EnumNames<Paint> {
    // Marks the members as flags, whose combinations are written as a list of names. Twins leaves
    // this out.
    static constexpr bool IS_FLAGS = true;
    static constexpr std::array ENTRIES{
        EnumEntry<Paint>{Paint::None, "None"}, EnumEntry<Paint>{Paint::Random, "Random"},
        EnumEntry<Paint>{Paint::Red, "Red"},   EnumEntry<Paint>{Paint::Green, "Green"},
        EnumEntry<Paint>{Paint::Blue, "Blue"}, EnumEntry<Paint>{Paint::PRIMARY, "PRIMARY"},
        EnumEntry<Paint>{Paint::ALL, "ALL"},
    };
};

template <>
struct KeloUtilities::EnumNames<Twins> {
    // Listed in declaration order, not by value, so sorted results must come from the helpers.
    static constexpr std::array ENTRIES{
        EnumEntry<Twins>{Twins::B, "B"},
        EnumEntry<Twins>{Twins::Zero, "Zero"},
        EnumEntry<Twins>{Twins::A, "A"},
    };
};

namespace {

using KeloUtilities::EnumUtils;

TEST(EnumUtilsTest, HasAndIsReadBothAs32BitIntegers) {
    const auto classicAndAnchor =
        static_cast<Kind>(static_cast<int>(Kind::ClassicDiz) | static_cast<int>(Kind::AnchorDiz));
    const auto classicAndIce =
        static_cast<Kind>(static_cast<int>(Kind::ClassicDiz) | static_cast<int>(Kind::IceTile));
    // Every bit of the second argument must be set in the first. 513 holds 1, but not all of 1025,
    // since 1024 is missing. A second argument of 0 asks for no bits, so the answer is true.
    EXPECT_TRUE(EnumUtils::Has(classicAndAnchor, Kind::ClassicDiz));
    EXPECT_FALSE(EnumUtils::Has(classicAndAnchor, classicAndIce));
    EXPECT_TRUE(EnumUtils::Has(Kind::IceTile, static_cast<Kind>(0)));
    EXPECT_FALSE(EnumUtils::Has(static_cast<Kind>(0), Kind::IceTile));
    // Different enumerations (and plain integers) compare by value.
    EXPECT_FALSE(EnumUtils::Has(Paint::PRIMARY, Kind::ClassicDiz));
    EXPECT_TRUE(EnumUtils::Has(Paint::ALL, Kind::IceTile));
    EXPECT_TRUE(EnumUtils::Has(Paint::PRIMARY, 12));
    // Other widths fail quietly.
    EXPECT_FALSE(EnumUtils::Has(Wide::Bit, Wide::Bit));
    EXPECT_FALSE(EnumUtils::Has(Narrow::Bit, Narrow::Bit));

    EXPECT_TRUE(EnumUtils::Is(Paint::Red, Paint::Red));
    // Is compares the whole value: 4 is contained in 28 but does not equal it.
    EXPECT_FALSE(EnumUtils::Is(Paint::Red, Paint::PRIMARY));
    EXPECT_TRUE(EnumUtils::Is(Paint::Red, 4u));
    EXPECT_FALSE(EnumUtils::Is(Wide::Bit, Wide::Bit));
}

TEST(EnumUtilsTest, MembersRunInUnsignedOrder) {
    const std::vector<Paint> all{Paint::None, Paint::Random,  Paint::Red, Paint::Green,
                                 Paint::Blue, Paint::PRIMARY, Paint::ALL};
    EXPECT_EQ(EnumUtils::GetAllEnumsExcluding<Paint>({}), all);
    // Naming Red twice removes it once and does no more.
    EXPECT_EQ(EnumUtils::GetAllEnumsExcluding<Paint>({Paint::Red, Paint::Red, Paint::ALL}),
              (std::vector<Paint>{Paint::None, Paint::Random, Paint::Green, Paint::Blue,
                                  Paint::PRIMARY}));
    // Two members with one value give two entries; an exclude removes one of them.
    EXPECT_EQ(EnumUtils::GetAllEnumsExcluding<Twins>({}),
              (std::vector<Twins>{Twins::Zero, Twins::B, Twins::A}));
    // B and A compare equal, so this cannot tell which of them was removed. What it shows is that
    // one entry of value 1 is left.
    EXPECT_EQ(EnumUtils::GetAllEnumsExcluding<Twins>(std::vector<Twins>{Twins::A}),
              (std::vector<Twins>{Twins::Zero, Twins::A}));
    EXPECT_EQ(EnumUtils::GetEnumLength<Paint>(), 7);
    // The extremes are compared as signed numbers, unlike the order of the list: ALL is -1 and so
    // the smallest, which leaves PRIMARY with 28 as the largest.
    EXPECT_EQ(EnumUtils::GetMaxEnum<Paint>(), Paint::PRIMARY);
    EXPECT_EQ(EnumUtils::GetMinEnum<Paint>(), Paint::ALL);
    // 4 + 8 + 16 is 28, so PRIMARY is contained too. ALL needs bits this value lacks, and None is
    // not reported, not even for the value 0 below.
    EXPECT_EQ(EnumUtils::GetFlags(Paint::Red | Paint::Green | Paint::Blue),
              (std::vector<Paint>{Paint::Red, Paint::Green, Paint::Blue, Paint::PRIMARY}));
    EXPECT_TRUE(EnumUtils::GetFlags(Paint::None).empty());
}

TEST(EnumUtilsTest, TextForms) {
    struct Case {
        Paint value;
        const char* text;
    };
    // PRIMARY | Random is 30: taking 28 leaves 2, which is Random. For 5, taking 4 leaves 1, so
    // the whole value is written as a number and not as "Red" with a rest.
    const Case cases[] = {
        {Paint::Red, "Red"},
        {Paint::None, "None"},
        {Paint::ALL, "ALL"},
        {Paint::PRIMARY, "PRIMARY"},
        {Paint::Red | Paint::Green, "Red, Green"},
        // The largest member that fits is taken first, and the names are written ascending.
        {Paint::PRIMARY | Paint::Random, "Random, PRIMARY"},
        // A bit no member holds leaves the number.
        {static_cast<Paint>(1), "1"},
        {static_cast<Paint>(5), "5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnumUtils::ToString(c.value), c.text);
    // Both names stand for 1, so the text cannot depend on which was passed; B, listed first, is
    // used.
    EXPECT_EQ(EnumUtils::ToString(Twins::A), "B");
    EXPECT_EQ(EnumUtils::ToString(static_cast<Twins>(3)), "3");
    // Where ToString falls back to the number, GetName gives no value.
    EXPECT_FALSE(EnumUtils::GetName(static_cast<Paint>(3)).has_value());
}

TEST(EnumUtilsTest, TryParse) {
    struct Case {
        const char* text;
        bool ignoreCase;
        bool parses;
        Paint value;
    };
    // Numbers may carry a sign and need not match a member: 12 gives Red | Green. An empty item,
    // an unknown name, trailing characters and a number too large for 32 bits are refused.
    const Case cases[] = {
        {"Red", false, true, Paint::Red},
        {" red ", true, true, Paint::Red},
        {"red", false, false, Paint::Blue},
        {"Red, Green", false, true, Paint::Red | Paint::Green},
        {"12", false, true, Paint::Red | Paint::Green},
        {"-1", false, true, Paint::ALL},
        {"+4", false, true, Paint::Red},
        {"Red,,Green", false, false, Paint::Blue},
        {"", false, false, Paint::Blue},
        {"Purple", true, false, Paint::Blue},
        {"4x", false, false, Paint::Blue},
        {"99999999999", false, false, Paint::Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at Blue because no row that parses expects Blue, so an untouched result cannot
        // pass for a parsed one.
        Paint result = Paint::Blue;
        EXPECT_EQ(EnumUtils::TryParse(c.text, c.ignoreCase, result), c.parses);
        EXPECT_EQ(result, c.value) << "a failed parse leaves the result alone";
    }
}

TEST(EnumUtilsTest, RandomMembersDrawOnce) {
    const std::vector<Paint> values = EnumUtils::GetAllEnumsExcluding<Paint>({});
    struct Case {
        int maxNum;
        int span;
    };
    // span is how many members can come up: 3 limits the draw to the first three of the list,
    // while 100 is cut down to the 7 there are.
    for (const Case c : {Case{7, 7}, Case{3, 3}, Case{100, 7}}) {
        SCOPED_TRACE(c.maxNum);
        engine::Random::InitState(42);
        const int position = engine::Random::Range(0, c.span);
        // Seeding again makes the helper draw the same number as the Range call above. The results
        // agree only if the helper draws with the same bounds and picks from the same ordered
        // list.
        engine::Random::InitState(42);
        EXPECT_EQ(EnumUtils::GetRandomEnum<Paint>(c.maxNum),
                  values[static_cast<std::size_t>(position)]);
    }
    engine::Random::InitState(42);
    const int position = engine::Random::Range(0, 7);
    engine::Random::InitState(42);
    EXPECT_EQ(EnumUtils::GetRandomEnum<Paint>(), values[static_cast<std::size_t>(position)]);
    EXPECT_THROW(EnumUtils::GetRandomEnum<Paint>(0), engine::ArgumentOutOfRangeException);
    // With every member excluded there is nothing to draw, yet this does not throw as a limit of 0
    // does: the result is Twins{}, which is 0.
    EXPECT_EQ(EnumUtils::GetRandomEnumExcluding<Twins>({Twins::A, Twins::B, Twins::Zero}), Twins{});
}

}  // namespace
