#pragma once

#include <string>

#include "board/level/TileDescriptor.h"
#include "board/model/BoardItem.h"

// An overlay on a cell: it lies over the cell's diz and space and must be
// broken to be cleared. A cell holds at most one tile, and tiles never move.
class Tile : public BoardItem {
public:
    static constexpr const char* SET_COLOR_MESSAGE = "Can't set basic tile colors.";

    // The diz and space of the tile's cell report IsChainedViaTile.
    virtual bool ChainDaviAndSpacesThatShareIndices() const { return false; }
    // The diz and space of the tile's cell report IsBlockedViaTile.
    virtual bool BlockDaviAndSpacesThatShareIndices() const { return false; }
    virtual void InitializeWithDescriptor(const TileDescriptor& inTileDescriptor, Board* onBoard);

    // A tile is never chained or blocked by itself.
    bool IsChainedViaTile() const override { return false; }
    bool IsBlockedViaTile() const override { return false; }
    std::string VisualsPrefabPath() const override;
    ::DizColor GetDizColor() const override { return ::DizColor::None; }
    // Tiles have no colour: NotSupportedException.
    void SetDizColor(::DizColor inDizColor) override;
    // Takes the tile out of its cell (only while the cell still holds it), then
    // returns it to its pool.
    void ClearIndicesAndRecylce() override;

    const TileDescriptor& DataDescriptor() const { return _dataDescriptor; }
    void SetDataDescriptor(const TileDescriptor& descriptor) { _dataDescriptor = descriptor; }

private:
    TileDescriptor _dataDescriptor;
};
