#include "board/model/BoardItemType.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "foundation/text/EnumUtils.h"

using KeloUtilities::EnumUtils;
using T = BoardItemType;

namespace {

T Combine(std::initializer_list<T> kinds) {
    T mask = T::None;
    for (T kind : kinds)
        mask |= kind;
    return mask;
}

TEST(BoardItemTypeTest, CompositeMasksHoldExactlyTheirKinds) {
    struct Case {
        T mask;
        T kinds;
        int value;
    };
    const T powerUps =
        Combine({T::MeteorDiz, T::BlackholeDiz, T::AirplaneDiz, T::DiscoballDiz, T::SuperMeteorDiz,
                 T::SuperDiscoballDiz, T::SuperAirplaneDiz, T::SuperBlackholeDiz, T::BabyBombDiz});
    const T davi =
        Combine({T::ClassicDiz, powerUps, T::AnchorDiz, T::TrappedGemstoneDiz, T::NestingDiz});
    const T tiles = Combine({T::IceTile, T::WaterTile, T::BlockTile, T::ChainTile});
    const T spaces = Combine(
        {T::EmptyBoardSpace, T::SoilSpace, T::GapSpace, T::AppleBucketSpace, T::GrassSpace});
    const T dizBreakables = davi & ~(T::AnchorDiz | T::TrappedGemstoneDiz);
    const Case cases[] = {
        {T::ALL_POWERUPS, powerUps, 33278},
        {T::ALL_DAVI, davi, 54271},
        {T::ALL_TILES, tiles, 76800},
        {T::ALL_BOARDSPACES, spaces, 32505856},
        {T::ALL_ITEMS, davi | tiles | spaces, 32636927},
        {T::ALL_DIZ_BREAKABLES, dizBreakables, 49663},
        {T::ALL_TILE_BREAKABLES, tiles, 76800},
        {T::ALL_BREAKABLES, dizBreakables | tiles, 126463},
        {T::ALL_CENTERED_BREAKABLES, T::IceTile | T::WaterTile, 3072},
        {T::ALL_CROSSED_BREAKABLES, Combine({T::BlockTile, T::NestingDiz, T::AppleBucketSpace}),
         8413184},
        {ALL_DAVI_AND_TILES, davi | tiles, 131071},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumUtils::ToString(c.mask));
        EXPECT_EQ(c.mask, c.kinds);
        EXPECT_EQ(ToBits(c.mask), c.value);
    }
    // The three families do not overlap, so the whole is their sum.
    EXPECT_EQ(ToBits(T::ALL_ITEMS),
              ToBits(T::ALL_DAVI) + ToBits(T::ALL_TILES) + ToBits(T::ALL_BOARDSPACES));
    // Bits 17 to 19 are unused by every kind.
    EXPECT_EQ(ToBits(T::ALL_ITEMS & static_cast<T>(131072 | 262144 | 524288)), 0);
}

TEST(BoardItemTypeTest, CompatibilityIsASharedBit) {
    struct Case {
        T a;
        T b;
        bool compatible;
    };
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
    int singleBitMembers = 0;
    for (const T member : EnumUtils::GetValues<T>())
        singleBitMembers += IsSingleFlag(member) ? 1 : 0;
    EXPECT_EQ(singleBitMembers, static_cast<int>(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(IsSingleFlag(c.kind));
        EXPECT_EQ(EnumUtils::ToString(c.kind), c.name);
        T parsed = T::None;
        ASSERT_TRUE(EnumUtils::TryParse(c.name, parsed));
        EXPECT_EQ(parsed, c.kind);
    }
    EXPECT_EQ(EnumUtils::ToString(T::None), "None");
    // Two names share 76800; the text form is the first declared.
    EXPECT_EQ(EnumUtils::ToString(T::ALL_TILE_BREAKABLES), "ALL_TILES");
}

}  // namespace
