#pragma once

#include "board/level/TileDescriptor.h"
#include "commands/queue/IJob.h"
#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"

class GameBoard;
class Tile;

// Makes a tile from a descriptor and lays it over a cell. A descriptor the
// factory refuses creates nothing and logs nothing.
class CreateTileAtIndices : public KeloDesignPatterns::Command::IJob {
public:
    CreateTileAtIndices(GameBoard* targGameBoard, IntVector2 inIndices,
                        const TileDescriptor& inTileDescriptor);

    void Work() override;
    Tile* CreatedTile() const { return _createdTile.Get(); }

private:
    engine::Ref<GameBoard> _gameBoard;
    IntVector2 _indices;
    TileDescriptor _tileDescriptor;
    engine::Ref<Tile> _createdTile;
};
