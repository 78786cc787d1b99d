/*
 * Lays out the board's background as pairs of swatch cells, a fill and a stroke, on a grid that
 * reaches one cell beyond the level on each side. For each position it derives a mask of
 * neighbouring holes from the level data, spawns both cells in the theme's colours and records
 * them in _cells. Cleanup despawns the recorded cells, and ShowCellsForBoard calls it first so
 * that a new layout replaces the last one.
 */
#include "presentation/background/BoardBackgroundCells.h"

#include "board/level/LevelData.h"
#include "board/model/BoardItemType.h"
#include "board/model/GameBoard.h"
#include "commands/pools/PooledObject.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "flow/game/GameResourceController.h"
#include "flow/settings/ThemeController.h"
#include "presentation/swatches/SwatchCell.h"
#include "presentation/swatches/SwatchNeighbours.h"

namespace {

struct BoardColours {
    engine::Color background;
    engine::Color stroke;
};

// The theme's board colours; a game without its themes asset still shows a board,
// in a plain slate and white.
BoardColours ThemeBoardColours() {
    // Both colours are read inside the try, so a failure in either lookup replaces the pair and
    // theme and default colours never mix.
    try {
        const ThemeInfo theme = ThemeController::CurrentThemeInfo();
        return {theme.GetColourValue(ThemeInfo::ThemeColourType::BoardBackground),
                theme.GetColourValue(ThemeInfo::ThemeColourType::BoardStroke)};
    } catch (const engine::Exception& error) {
        engine::Log::Warning(std::string("Board colours fall back to the defaults: ") +
                             error.what());
        return {engine::Color{0.16f, 0.2f, 0.36f, 0.85f}, engine::Color::White()};
    }
}

bool IsHole(const LevelData& level, int col, int row) {
    // Bounds are tested before GetCell because masks at the margin ask about positions outside the
    // level, such as column -1.
    if (col < 0 || row < 0 || col >= level.Width() || row >= level.Height())
        return true;
    return level.GetCell(col, row).space.boardItemType == BoardItemType::GapSpace;
}

}  // namespace

SquareGridNeighborDirection BoardBackgroundCells::GetCellNeighboursForCoord(
    IntVector2 position, const LevelData& levelData) {
    // Position (1, 1) asks about the neighbours of board cell (0, 0); those at column -1 or row -1
    // count as holes.
    return SwatchNeighbours::FromPredicate(
        position.x - 1, position.y - 1,
        [&levelData](int col, int row) { return IsHole(levelData, col, row); });
}

void BoardBackgroundCells::ShowCellsForBoard(GameBoard& board, const LevelData& level) {
    Cleanup();
    GameResourceController::PreparePool(_cellPrefabPath, POOL_SIZE, POOL_INCREMENT);
    GameResourceController::PreparePool(_strokePrefabPath, POOL_SIZE, POOL_INCREMENT);
    const BoardColours colours = ThemeBoardColours();
    const float depth = GetTransform()->Position().z;
    // Both ends are included: a level 9 wide and 8 high gives 11 x 10 = 110 positions, with
    // columns 0 and 10 as margins.
    for (int c = 0; c <= level.Width() + 1; ++c) {
        for (int r = 0; r <= level.Height() + 1; ++r) {
            const SquareGridNeighborDirection mask = GetCellNeighboursForCoord({c, r}, level);
            const engine::Vector2 at = board.IndicesToWorldPosition({c - 1, r - 1});
            SpawnCell(_cellPrefabPath, {at.x, at.y, depth}, colours.background, mask);
            SpawnCell(_strokePrefabPath, {at.x, at.y, depth - STROKE_DEPTH_OFFSET}, colours.stroke,
                      mask);
        }
    }
}

SwatchCell* BoardBackgroundCells::SpawnCell(const std::string& path,
                                            const engine::Vector3& position,
                                            const engine::Color& tint,
                                            SquareGridNeighborDirection mask) {
    auto* cell = GameResourceController::SpawnResource<SwatchCell>(path, GetTransform(), position,
                                                                   engine::Quaternion::Identity());
    if (!cell) {
        engine::Log::Error("Background cell template " + path + " has no swatch cell.");
        return nullptr;
    }
    // A pooled cell may carry the look of its last use, so scale, tint and swatches are set again
    // before it is activated.
    cell->GetTransform()->SetLocalScale(engine::Vector3::One());
    cell->applyTint = true;
    cell->tint = tint;
    cell->SetSwatches(mask);
    cell->GetGameObject()->SetActive(true);
    _cells.emplace_back(cell);
    return cell;
}

void BoardBackgroundCells::Cleanup() {
    for (const engine::Ref<SwatchCell>& cell : _cells) {
        // A cell destroyed since it was laid out gives null here and is skipped.
        if (SwatchCell* alive = cell.Get()) {
            if (auto* pooled = alive->GetGameObject()->GetComponent<PooledObject>())
                pooled->Despawn();
        }
    }
    _cells.clear();
}
