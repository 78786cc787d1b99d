#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"

class BoardGridCellVisual;
class GameBoard;
class BoardItemPotentialMatch;

// One grid cell under every board cell that is not a gap; hints make the cells of a
// move flash.
class GameBoardGridVisualiser : public engine::Behaviour {
public:
    static constexpr const char* GRID_CELL_PREFAB_PATH = "Prefabs/Gameplay/BoardCutoutCell";
    static constexpr int POOL_SIZE = 25;
    static constexpr int POOL_INCREMENT = 1;

    std::string gridCellPrefabPath = GRID_CELL_PREFAB_PATH;

    void CreateGridVisuals(GameBoard& board);
    // Every grid cell back to its pool.
    void Cleanup();

    void HighlightHintsForPotentialMatch(const BoardItemPotentialMatch& match);
    void UnHighlightHintsForPotentialMatch(const BoardItemPotentialMatch& match);
    void HighlightHintsForIndices(const std::vector<IntVector2>& indices);
    void UnHighlightHintsForIndices(const std::vector<IntVector2>& indices);

    static std::vector<IntVector2> GetListOfIdxFromPotentialMatch(
        const BoardItemPotentialMatch& match);
    // The action on the grid cell of each listed cell, in list order. A cell without
    // one (a gap, or outside the board) is reported and skipped: one bad cell in a
    // hint must not leave the rest of the hint dark.
    void DoActionForIdxList(const std::vector<IntVector2>& indices,
                            const std::function<void(BoardGridCellVisual&)>& action);

    // The grid cell of a board cell, or null.
    BoardGridCellVisual* CellAt(IntVector2 indices) const;
    std::size_t CellCount() const { return _cells.size(); }

private:
    std::unordered_map<IntVector2, engine::Ref<BoardGridCellVisual>> _cells;
};
