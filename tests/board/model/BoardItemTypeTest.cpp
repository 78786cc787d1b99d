/*
 * Pins down the item-type flags from two sides: how two masks are compared, and how each
 * single-bit kind converts to text and back. The first test feeds pairs to AreTypesCompatible. The
 * second walks a table of kinds through IsSingleFlag, ToString and TryParse, after checking that
 * the table is as long as the enum's list of single-bit members. The tests share no state, and
 * each row is traced so a failure names its pair or kind.
 */
#include "board/model/BoardItemType.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "foundation/text/EnumUtils.h"

using KeloUtilities::EnumUtils;
using T = BoardItemType;

namespace {

TEST(BoardItemTypeTest, CompatibilityIsASharedBit) {
    struct Case {
        T a;
        T b;
        bool compatible;
    };
    // Being equal is not enough: None against None is false because there is no bit to share. A
    // mixed mask needs just one common bit, so SoilSpace | GrassSpace matches GrassSpace.
    const Case cases[] = {
        {T::ALL_DAVI, T::ClassicDiz, true},
        {T::ClassicDiz, T::ALL_DAVI, true},
        {T::ALL_DIZ_BREAKABLES, T::AnchorDiz, false},
        {T::ALL_DIZ_BREAKABLES, T::TrappedGemstoneDiz, false},
        {T::ALL_DIZ_BREAKABLES, T::NestingDiz, true},
        {T::None, T::None, false},
        {T::None, T::ALL_ITEMS, false},
        {T::ClassicDiz, T::ClassicDiz, true},
        {T::ClassicDiz, T::MeteorDiz, false},
        {T::ALL_TILES, T::ALL_BOARDSPACES, false},
        {T::ALL_CROSSED_BREAKABLES, T::AppleBucketSpace, true},
        {T::ALL_CENTERED_BREAKABLES, T::BlockTile, false},
        {T::SoilSpace | T::GrassSpace, T::GrassSpace, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumUtils::ToString(c.a) + " / " + EnumUtils::ToString(c.b));
        EXPECT_EQ(AreTypesCompatible(c.a, c.b), c.compatible);
    }
}

TEST(BoardItemTypeTest, EverySingleKindHasItsNameAndReadsBack) {
    struct Case {
        T kind;
        const char* name;
    };
    const Case cases[] = {
        {T::ClassicDiz, "ClassicDiz"},
        {T::MeteorDiz, "MeteorDiz"},
        {T::BlackholeDiz, "BlackholeDiz"},
        {T::AirplaneDiz, "AirplaneDiz"},
        {T::DiscoballDiz, "DiscoballDiz"},
        {T::SuperMeteorDiz, "SuperMeteorDiz"},
        {T::SuperDiscoballDiz, "SuperDiscoballDiz"},
        {T::SuperAirplaneDiz, "SuperAirplaneDiz"},
        {T::SuperBlackholeDiz, "SuperBlackholeDiz"},
        {T::AnchorDiz, "AnchorDiz"},
        {T::IceTile, "IceTile"},
        {T::WaterTile, "WaterTile"},
        {T::TrappedGemstoneDiz, "TrappedGemstoneDiz"},
        {T::BlockTile, "BlockTile"},
        {T::NestingDiz, "NestingDiz"},
        {T::BabyBombDiz, "BabyBombDiz"},
        {T::ChainTile, "ChainTile"},
        {T::EmptyBoardSpace, "EmptyBoardSpace"},
        {T::SoilSpace, "SoilSpace"},
        {T::GapSpace, "GapSpace"},
        {T::AppleBucketSpace, "AppleBucketSpace"},
        {T::GrassSpace, "GrassSpace"},
    };
    // Counting the single-bit members guards the table. The 22 rows must equal the count, so a new
    // kind added to the enum without a row here fails.
    int singleBitMembers = 0;
    for (const T member : EnumUtils::GetValues<T>())
        singleBitMembers += IsSingleFlag(member) ? 1 : 0;
    EXPECT_EQ(singleBitMembers, static_cast<int>(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(IsSingleFlag(c.kind));
        EXPECT_EQ(EnumUtils::ToString(c.kind), c.name);
        // Starts at None, which no row uses, so a TryParse that reports success without writing a
        // value is still caught below.
        T parsed = T::None;
        ASSERT_TRUE(EnumUtils::TryParse(c.name, parsed));
        EXPECT_EQ(parsed, c.kind);
    }
    EXPECT_EQ(EnumUtils::ToString(T::None), "None");
    // Two names share 76800; the text form is the first declared.
    EXPECT_EQ(EnumUtils::ToString(T::ALL_TILE_BREAKABLES), "ALL_TILES");
}

}  // namespace
