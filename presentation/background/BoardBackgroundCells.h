#pragma once

#include <string>
#include <vector>

#include "board/model/SquareGridNeighborDirection.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "foundation/grid/IntVector2.h"

class GameBoard;
class LevelData;
class SwatchCell;

// The board's background and its outline stroke: two swatch cells at every board
// position and at a margin of one around the board, whose holes (gaps and the outside)
// are the filled cells of their masks, so the pieces round the board's edges and
// leave the holes empty. Tinted with the current world theme.
class BoardBackgroundCells : public engine::Behaviour {
public:
    static constexpr const char* CELL_PREFAB_PATH = "Prefabs/Gameplay/Cell";
    static constexpr const char* STROKE_PREFAB_PATH = "Prefabs/Gameplay/CellStroke";
    static constexpr int POOL_SIZE = 25;
    static constexpr int POOL_INCREMENT = 1;
    // The stroke lies this much nearer the camera than the background it outlines.
    static constexpr float STROKE_DEPTH_OFFSET = 0.01f;

    std::string _cellPrefabPath = CELL_PREFAB_PATH;
    std::string _strokePrefabPath = STROKE_PREFAB_PATH;

    void ShowCellsForBoard(GameBoard& board, const LevelData& level);
    void Cleanup();

    // The hole mask of background position (c, r), which stands for board cell
    // (c - 1, r - 1): a bit is set where that neighbour is outside the board or a gap
    // in the level's content.
    static SquareGridNeighborDirection GetCellNeighboursForCoord(IntVector2 position,
                                                                 const LevelData& levelData);

    // Background and stroke cells in the order they were laid out.
    const std::vector<engine::Ref<SwatchCell>>& Cells() const { return _cells; }

private:
    SwatchCell* SpawnCell(const std::string& path, const engine::Vector3& position,
                          const engine::Color& tint, SquareGridNeighborDirection mask);

    std::vector<engine::Ref<SwatchCell>> _cells;
};
