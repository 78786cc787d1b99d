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

    ALL_POWERUPS = 33278,
    ALL_DAVI = 54271,
    ALL_TILES = 76800,
    ALL_BOARDSPACES = 32505856,
    ALL_ITEMS = 32636927,
    ALL_DIZ_BREAKABLES = 49663,
    ALL_TILE_BREAKABLES = 76800,
    ALL_BREAKABLES = 126463,
    // Hit when the diz in their own cell breaks.
    ALL_CENTERED_BREAKABLES = 3072,
    // Hit when a diz in one of the four orthogonal neighbour cells breaks.
    ALL_CROSSED_BREAKABLES = 8413184,
};

template <>
struct EnableFlagOperators<BoardItemType> : std::true_type {};

// Bits 0 to 16: every diz and tile kind, the set a space holds by default.
inline constexpr BoardItemType ALL_DAVI_AND_TILES = static_cast<BoardItemType>(131071);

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
