#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "board/level/BoardItemDescriptor.h"

// The description of one tile. Equal descriptors have the same kind and health (tiles are
// colourless).
class TileDescriptor final : public BoardItemDescriptor {
public:
    // The tile kinds of older level content. Every one of them now loads as an ice tile.
    enum class TileType : int {
        None = 0,
        IceTile = 1,
        SnowTile = 2,
        GapTile = 3,
        BlockTile = 4,
        StoneTile = 5,
        BreakableGapTile = 6,
    };

    TileDescriptor() : TileDescriptor(BoardItemType::None) {}
    explicit TileDescriptor(BoardItemType type) : BoardItemDescriptor(type) {}

    ItemType ThisItemType() const override { return ItemType::Tile; }
    bool Equals(const BoardItemDescriptor& other) const override;
    // (17 * 23 + kind) * 23 + health, wrapping.
    int GetHashCode() const override;

    // Runs once the descriptor has been read from content: a legacy tile kind becomes an ice
    // tile and the legacy field is cleared. The content itself is never rewritten.
    void OnAfterLoad();

    friend bool operator==(const TileDescriptor& a, const TileDescriptor& b) { return a.Equals(b); }

    TileType tileType = TileType::None;
};

template <>
struct std::hash<TileDescriptor> {
    std::size_t operator()(const TileDescriptor& value) const noexcept {
        return static_cast<std::size_t>(static_cast<unsigned int>(value.GetHashCode()));
    }
};

template <>
struct KeloUtilities::EnumNames<TileDescriptor::TileType> {
    using T = TileDescriptor::TileType;
    using E = KeloUtilities::EnumEntry<T>;
    static constexpr std::array ENTRIES{
        E{T::None, "None"},
        E{T::IceTile, "IceTile"},
        E{T::SnowTile, "SnowTile"},
        E{T::GapTile, "GapTile"},
        E{T::BlockTile, "BlockTile"},
        E{T::StoneTile, "StoneTile"},
        E{T::BreakableGapTile, "BreakableGapTile"},
    };
};
