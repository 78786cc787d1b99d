/*
 * Fills an area with pooled cells and remembers them by grid position. Showing an area first
 * returns the previous cells, then prepares the pool, and spawns a cell for each wanted position
 * with its neighbour mask. Cells are held by reference only and go back through their
 * PooledObject, not by being destroyed here.
 */
#include "presentation/swatches/SwatchGrid.h"

#include "commands/pools/PooledObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "flow/game/GameResourceController.h"
#include "presentation/swatches/HintsSwatchCell.h"
#include "presentation/swatches/SwatchCell.h"

SquareGridNeighborDirection SwatchGrid::GetNeighboursFromGrid(int x, int y,
                                                              const SwatchArea& filledArea) {
    return SwatchNeighbours::FromArea(x, y, filledArea);
}

void SwatchGrid::ShowCellsForArea(const SwatchArea& filledArea,
                                  const IndicesToWorldPosition& indicesToWorldPosGetter,
                                  float sizeRatio, bool ignoreEmptyAreas) {
    // Must come first: spawning overwrites map entries, and an overwritten cell could no longer be
    // returned to its pool.
    Cleanup();
    GameResourceController::PreparePool(cellPrefabPath, POOL_SIZE, POOL_INCREMENT);
    for (int x = 0; x < static_cast<int>(filledArea.size()); ++x) {
        const auto& column = filledArea[static_cast<std::size_t>(x)];
        // A ragged area is read as if its short columns were padded with empty positions.
        for (int y = 0; y < static_cast<int>(column.size()); ++y) {
            // For the area {{true, false}, {true}} this skips (0, 1) and leaves cells at (0, 0)
            // and (1, 0).
            if (ignoreEmptyAreas && !column[static_cast<std::size_t>(y)])
                continue;
            engine::Vector2 at;
            if (indicesToWorldPosGetter) {
                at = indicesToWorldPosGetter({x, y});
            } else {
                // Without a getter, neighbouring positions are one local unit apart, so the grid's
                // own transform sets their place and spacing.
                const engine::Vector3 world = GetTransform()->TransformPoint(
                    {static_cast<float>(x), static_cast<float>(y), 0.0f});
                at = {world.x, world.y};
            }
            SpawnCell({x, y}, at, sizeRatio, GetNeighboursFromGrid(x, y, filledArea));
        }
    }
}

void SwatchGrid::SpawnCell(IntVector2 position, const engine::Vector2& at, float sizeRatio,
                           SquareGridNeighborDirection mask) {
    PooledObject* spawned = GameResourceController::SpawnResource(
        cellPrefabPath, GetTransform(), {at.x, at.y, 0.0f}, engine::Quaternion::Identity());
    // Stays null both when nothing was spawned and when the template has no SwatchCell; the two
    // share one error path.
    auto* cell = spawned ? spawned->GetGameObject()->GetComponent<SwatchCell>() : nullptr;
    if (!cell) {
        engine::Log::Error("Swatch grid template " + cellPrefabPath + " has no swatch cell.");
        // Back to its pool, so a wrong template leaves nothing on the board.
        if (spawned)
            spawned->Despawn();
        return;
    }
    engine::Transform* transform = cell->GetTransform();
    engine::Vector3 local = transform->LocalPosition();
    // Spawning was given a position with z 0, but the local z can still differ, so it is flattened
    // here.
    local.z = 0.0f;
    transform->SetLocalPosition(local);
    transform->SetLocalScale({sizeRatio, sizeRatio, sizeRatio});
    // Tint and tutorial callback go in before SetSwatches, because that call is what passes the
    // tint on to the corners.
    if (applyTint) {
        cell->applyTint = true;
        cell->tint = cellTint;
    }
    if (auto* hintCell = dynamic_cast<HintsSwatchCell*>(cell))
        hintCell->tutorialInAction = tutorialInAction;
    cell->SetSwatches(mask);
    // Activated only once its sprites are chosen, so the cell does not appear with those of an
    // earlier use.
    cell->GetGameObject()->SetActive(true);
    _cells[position] = engine::Ref<SwatchCell>(cell);
}

void SwatchGrid::Cleanup() {
    for (auto& [position, cell] : _cells) {
        // A reference that yields null is skipped, and its entry still goes with the clear below.
        if (SwatchCell* alive = cell.Get()) {
            if (auto* pooled = alive->GetGameObject()->GetComponent<PooledObject>())
                pooled->Despawn();
        }
    }
    _cells.clear();
}

SwatchCell* SwatchGrid::GetCellAtPosition(IntVector2 position) const {
    auto found = _cells.find(position);
    // Null covers both a position without a cell and an entry whose reference no longer yields
    // one.
    return found == _cells.end() ? nullptr : found->second.Get();
}
