/*
 * Sets a tile up from its descriptor and takes it out of its cell before the base class recycles
 * it.
 */
#include "board/model/Tile.h"

#include "board/model/BoardItemFactory.h"
#include "board/model/BoardSpace.h"
#include "board/model/GameBoard.h"
#include "engine/core/Exceptions.h"

void Tile::InitializeWithDescriptor(const TileDescriptor& inTileDescriptor, Board* onBoard) {
    Initialize(onBoard);
    _dataDescriptor = inTileDescriptor;
    // The key follows the item type, so a tile set up with another type gets another key.
    gameObjectPoolKey = BoardItemFactory::TileTemplatePath(inTileDescriptor.boardItemType);
    ApplyHealthFromDescriptor(inTileDescriptor.health);
}

std::string Tile::VisualsPrefabPath() const {
    return BoardItemFactory::TILE_PREFAB_PATH;
}

void Tile::SetDizColor(::DizColor) {
    throw engine::NotSupportedException(SET_COLOR_MESSAGE);
}

void Tile::ClearIndicesAndRecylce() {
    // Only while the cell still holds this tile, as for davi.
    GameBoard* gameBoard = OnGameBoard();
    // Without a board or a space the removal is skipped, but the recycling below still runs.
    const BoardSpace* space = gameBoard ? gameBoard->FindBoardSpace(CurrentIndices()) : nullptr;
    if (space && space->HeldTile() == this)
        gameBoard->RemoveTile(CurrentIndices());
    BoardItem::ClearIndicesAndRecylce();
}
