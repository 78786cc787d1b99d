/*
 * Creates a tile from the stored descriptor, gives it its indices, adds it to the board, then
 * prepares and positions it. The job keeps the tile for its caller once those steps are done.
 */
#include "board/rules/CreateTileAtIndices.h"

#include "board/model/BoardItemFactory.h"
#include "board/model/GameBoard.h"
#include "board/model/Tile.h"
#include "engine/core/Transform.h"

CreateTileAtIndices::CreateTileAtIndices(GameBoard* targGameBoard, IntVector2 inIndices,
                                         const TileDescriptor& inTileDescriptor)
    : _gameBoard(targGameBoard), _indices(inIndices), _tileDescriptor(inTileDescriptor) {}

void CreateTileAtIndices::Work() {
    GameBoard* board = _gameBoard.Get();
    if (!board)
        return;
    board->GetBoardSpace(_indices);
    Tile* tile = board->ItemFactory().CreateTile(_tileDescriptor);
    // No tile has been added yet, so the cell's tile is unchanged.
    if (!tile)
        return;
    tile->SetCurrentIndices(_indices);
    board->AddTile(_indices, tile);
    tile->PrepForBoardPlacement();
    tile->GetTransform()->SetLocalPosition(board->IndicesToLocalPosition(_indices).ToVector3(0.0f));
    _createdTile.Reset(tile);
}
