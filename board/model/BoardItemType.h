#pragma once

#include <array>
#include <cstdint>

#include "board/model/FlagOperators.h"
#include "foundation/text/EnumNames.h"

// The kind of a board item: one bit per concrete kind, so that sets of kinds are plain
// masks. The values are stored in level content and goals, and a member's name is the
// kind's name in resource paths ("Prefabs/Gameplay/Davi/ClassicDiz") and object names, so
// neither may change. Bits 17 to 19 are unused.
enum class BoardItemType : std::int32_t {
    None = 0,
    ClassicDiz = 1,
    MeteorDiz = 2,
    BlackholeDiz = 4,
    AirplaneDiz = 8,
    DiscoballDiz = 16,
    SuperMeteorDiz = 32,
    SuperDiscoballDiz = 64,
    SuperAirplaneDiz = 128,
    SuperBlackholeDiz = 256,
    AnchorDiz = 512,
    IceTile = 1024,
    WaterTile = 2048,  // a value only: no tile class answers it
    TrappedGemstoneDiz = 4096,
    BlockTile = 8192,
    NestingDiz = 16384,
    BabyBombDiz = 32768,
    ChainTile = 65536,
    EmptyBoardSpace = 1048576,
    SoilSpace = 2097152,
    GapSpace = 4194304,
    AppleBucketSpace = 8388608,  // a value only: no space class answers it
    GrassSpace = 16777216,

    // The sets, written as their members. The values they make are stored too
    // (checked below), so a member moved between sets shows at compile time.
    ALL_POWERUPS = MeteorDiz | BlackholeDiz | AirplaneDiz | DiscoballDiz | SuperMeteorDiz |
                   SuperDiscoballDiz | SuperAirplaneDiz | SuperBlackholeDiz | BabyBombDiz,
    ALL_DAVI = ClassicDiz | ALL_POWERUPS | AnchorDiz | TrappedGemstoneDiz | NestingDiz,
    ALL_TILES = IceTile | WaterTile | BlockTile | ChainTile,
    ALL_BOARDSPACES = EmptyBoardSpace | SoilSpace | GapSpace | AppleBucketSpace | GrassSpace,
    ALL_ITEMS = ALL_DAVI | ALL_TILES | ALL_BOARDSPACES,
    // Anchors and gemstones are never broken, only collected.
    ALL_DIZ_BREAKABLES = ALL_DAVI & ~(AnchorDiz | TrappedGemstoneDiz),
    ALL_TILE_BREAKABLES = ALL_TILES,
    ALL_BREAKABLES = ALL_DIZ_BREAKABLES | ALL_TILE_BREAKABLES,
    // Hit when the diz in their own cell breaks.
    ALL_CENTERED_BREAKABLES = IceTile | WaterTile,
    // Hit when a diz in one of the four orthogonal neighbour cells breaks.
    ALL_CROSSED_BREAKABLES = BlockTile | NestingDiz | AppleBucketSpace,
};

template <>
struct EnableFlagOperators<BoardItemType> : std::true_type {};

// Bits 0 to 16: every diz and tile kind, the set a space holds by default.
inline constexpr BoardItemType ALL_DAVI_AND_TILES =
    BoardItemType::ALL_DAVI | BoardItemType::ALL_TILES;

// The stored values of the sets.
static_assert(static_cast<std::int32_t>(BoardItemType::ALL_POWERUPS) == 33278);
static_assert(static_cast<std::int32_t>(BoardItemType::ALL_DAVI) == 54271);
static_assert(static_cast<std::int32_t>(BoardItemType::ALL_TILES) == 76800);
static_assert(static_cast<std::int32_t>(BoardItemType::ALL_BOARDSPACES) == 32505856);
static_assert(static_cast<std::int32_t>(BoardItemType::ALL_ITEMS) == 32636927);
static_assert(static_cast<std::int32_t>(BoardItemType::ALL_DIZ_BREAKABLES) == 49663);
static_assert(static_cast<std::int32_t>(BoardItemType::ALL_BREAKABLES) == 126463);
static_assert(static_cast<std::int32_t>(BoardItemType::ALL_CENTERED_BREAKABLES) == 3072);
static_assert(static_cast<std::int32_t>(BoardItemType::ALL_CROSSED_BREAKABLES) == 8413184);
static_assert(static_cast<std::int32_t>(ALL_DAVI_AND_TILES) == 131071);
// The families share no bit, and bits 17 to 19 are unused.
static_assert(static_cast<std::int32_t>(BoardItemType::ALL_ITEMS) ==
              static_cast<std::int32_t>(BoardItemType::ALL_DAVI) +
                  static_cast<std::int32_t>(BoardItemType::ALL_TILES) +
                  static_cast<std::int32_t>(BoardItemType::ALL_BOARDSPACES));
static_assert((static_cast<std::int32_t>(BoardItemType::ALL_ITEMS) & (7 << 17)) == 0);

// True when the two share at least one bit: a kind is compatible with every mask that holds
// it, and None with nothing. Every rule that tests kinds goes through this or an AND with a
// mask; equality is only for places where one single kind is meant.
constexpr bool AreTypesCompatible(BoardItemType typeA, BoardItemType typeB) {
    return SharesAnyFlag(typeA, typeB);
}

template <>
struct KeloUtilities::EnumNames<BoardItemType> {
    using E = KeloUtilities::EnumEntry<BoardItemType>;
    static constexpr bool IS_FLAGS = true;
    static constexpr std::array ENTRIES{
        E{BoardItemType::None, "None"},
        E{BoardItemType::ClassicDiz, "ClassicDiz"},
        E{BoardItemType::MeteorDiz, "MeteorDiz"},
        E{BoardItemType::BlackholeDiz, "BlackholeDiz"},
        E{BoardItemType::AirplaneDiz, "AirplaneDiz"},
        E{BoardItemType::DiscoballDiz, "DiscoballDiz"},
        E{BoardItemType::SuperMeteorDiz, "SuperMeteorDiz"},
        E{BoardItemType::SuperDiscoballDiz, "SuperDiscoballDiz"},
        E{BoardItemType::SuperAirplaneDiz, "SuperAirplaneDiz"},
        E{BoardItemType::SuperBlackholeDiz, "SuperBlackholeDiz"},
        E{BoardItemType::AnchorDiz, "AnchorDiz"},
        E{BoardItemType::IceTile, "IceTile"},
        E{BoardItemType::WaterTile, "WaterTile"},
        E{BoardItemType::TrappedGemstoneDiz, "TrappedGemstoneDiz"},
        E{BoardItemType::BlockTile, "BlockTile"},
        E{BoardItemType::NestingDiz, "NestingDiz"},
        E{BoardItemType::BabyBombDiz, "BabyBombDiz"},
        E{BoardItemType::ChainTile, "ChainTile"},
        E{BoardItemType::EmptyBoardSpace, "EmptyBoardSpace"},
        E{BoardItemType::SoilSpace, "SoilSpace"},
        E{BoardItemType::GapSpace, "GapSpace"},
        E{BoardItemType::AppleBucketSpace, "AppleBucketSpace"},
        E{BoardItemType::GrassSpace, "GrassSpace"},
        E{BoardItemType::ALL_POWERUPS, "ALL_POWERUPS"},
        E{BoardItemType::ALL_DAVI, "ALL_DAVI"},
        E{BoardItemType::ALL_TILES, "ALL_TILES"},
        E{BoardItemType::ALL_BOARDSPACES, "ALL_BOARDSPACES"},
        E{BoardItemType::ALL_ITEMS, "ALL_ITEMS"},
        E{BoardItemType::ALL_DIZ_BREAKABLES, "ALL_DIZ_BREAKABLES"},
        E{BoardItemType::ALL_TILE_BREAKABLES, "ALL_TILE_BREAKABLES"},
        E{BoardItemType::ALL_BREAKABLES, "ALL_BREAKABLES"},
        E{BoardItemType::ALL_CENTERED_BREAKABLES, "ALL_CENTERED_BREAKABLES"},
        E{BoardItemType::ALL_CROSSED_BREAKABLES, "ALL_CROSSED_BREAKABLES"},
    };
};
