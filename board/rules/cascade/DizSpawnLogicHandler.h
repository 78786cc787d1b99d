#pragma once

#include <set>

#include "board/level/DizDescriptor.h"
#include "foundation/grid/IntVector2.h"

class GameBoard;

// Decides what diz enters the board from the top: an anchor where one sank
// while the anchor goal still needs more than the board holds, else a classic
// diz of a random colour of the level. One per board, made by its
// initialisation, so two boards never share the sunk columns.
class DizSpawnLogicHandler {
public:
    explicit DizSpawnLogicHandler(GameBoard* gameBoard) : _gameBoard(gameBoard) {}

    DizDescriptor GetDizDescriptorToSpawn(IntVector2 targetIndices);

    // Columns in which an anchor sank and has not been replaced yet.
    std::set<int>& RecentlySinkedAnchorDizColIdx() { return _recentlySinkedAnchorDizColIdx; }
    const std::set<int>& RecentlySinkedAnchorDizColIdx() const {
        return _recentlySinkedAnchorDizColIdx;
    }

private:
    // The anchor goal of the running game still needs more anchors than the
    // board holds, and one sank in this column.
    bool ShouldSpawnAnchorInColumn(int column) const;

    GameBoard* _gameBoard;
    std::set<int> _recentlySinkedAnchorDizColIdx;
};
