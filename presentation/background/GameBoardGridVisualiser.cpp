/*
 * Keeps one pooled grid cell per playable board cell in a map keyed by board indices, and switches
 * hints through that map. CreateGridVisuals fills the map from the board and Cleanup empties it.
 * The highlight calls end in DoActionForIdxList, which looks each index up with CellAt, so they
 * have cells to act on only after CreateGridVisuals has run.
 */
#include "presentation/background/GameBoardGridVisualiser.h"

#include "board/model/BoardItemType.h"
#include "board/model/BoardSpace.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/BoardItemPotentialMatch.h"
#include "commands/pools/PooledObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "flow/game/GameResourceController.h"
#include "presentation/background/BoardGridCellVisual.h"

void GameBoardGridVisualiser::CreateGridVisuals(GameBoard& board) {
    // Earlier cells must go back first, or their map entries would be overwritten and the cells
    // could no longer be returned.
    Cleanup();
    std::vector<IntVector2> playable;
    board.ItemPicker().ForeachBoardSpace([&playable](BoardSpace& space) {
        if (space.GetBoardItemType() != BoardItemType::GapSpace)
            playable.push_back(space.CurrentIndices());
    });
    GameResourceController::PreparePool(gridCellPrefabPath, POOL_SIZE, POOL_INCREMENT);
    // The board supplies x and y, this object supplies z, so the whole grid lies in one plane.
    const float depth = GetTransform()->Position().z;
    for (IntVector2 indices : playable) {
        const engine::Vector2 at = board.IndicesToWorldPosition(indices);
        auto* cell = GameResourceController::SpawnResource<BoardGridCellVisual>(
            gridCellPrefabPath, GetTransform(), {at.x, at.y, depth},
            engine::Quaternion::Identity());
        if (!cell) {
            engine::Log::Error("Grid cell template " + gridCellPrefabPath +
                               " has no grid cell visual.");
            // The remaining cells would come from the same template, so the loop ends here; those
            // already spawned stay in the map for Cleanup.
            return;
        }
        // A pooled cell may have been used before, so its scale and active state are set afresh.
        cell->GetTransform()->SetLocalScale(engine::Vector3::One());
        cell->GetGameObject()->SetActive(true);
        _cells[indices] = engine::Ref<BoardGridCellVisual>(cell);
    }
}

void GameBoardGridVisualiser::Cleanup() {
    for (auto& [indices, cell] : _cells) {
        if (BoardGridCellVisual* alive = cell.Get()) {
            // A cell goes back dark, so the next game's grid starts without a flash.
            alive->TurnOffHintVisuals();
            if (auto* pooled = alive->GetGameObject()->GetComponent<PooledObject>())
                pooled->Despawn();
        }
    }
    _cells.clear();
}

std::vector<IntVector2> GameBoardGridVisualiser::GetListOfIdxFromPotentialMatch(
    const BoardItemPotentialMatch& match) {
    // Works on a copy, leaving the match unchanged. Ready cells (1,2) and (2,2) with completing
    // cell (4,2) give those three in that order; without a completing cell, the ready ones alone.
    std::vector<IntVector2> indices = match.indicesReadyToMatch;
    if (match.indicesCompletingMatch)
        indices.push_back(*match.indicesCompletingMatch);
    return indices;
}

void GameBoardGridVisualiser::HighlightHintsForPotentialMatch(
    const BoardItemPotentialMatch& match) {
    HighlightHintsForIndices(GetListOfIdxFromPotentialMatch(match));
}

void GameBoardGridVisualiser::UnHighlightHintsForPotentialMatch(
    const BoardItemPotentialMatch& match) {
    UnHighlightHintsForIndices(GetListOfIdxFromPotentialMatch(match));
}

void GameBoardGridVisualiser::HighlightHintsForIndices(const std::vector<IntVector2>& indices) {
    DoActionForIdxList(indices, [](BoardGridCellVisual& cell) { cell.TurnOnHintsVisuals(); });
}

void GameBoardGridVisualiser::UnHighlightHintsForIndices(const std::vector<IntVector2>& indices) {
    DoActionForIdxList(indices, [](BoardGridCellVisual& cell) { cell.TurnOffHintVisuals(); });
}

void GameBoardGridVisualiser::DoActionForIdxList(
    const std::vector<IntVector2>& indices,
    const std::function<void(BoardGridCellVisual&)>& action) {
    for (IntVector2 cellIndices : indices) {
        BoardGridCellVisual* cell = CellAt(cellIndices);
        if (!cell) {
            engine::Log::Error("No grid cell at " + cellIndices.ToString() +
                               " to show a hint on; it is skipped.");
            continue;
        }
        action(*cell);
    }
}

BoardGridCellVisual* GameBoardGridVisualiser::CellAt(IntVector2 indices) const {
    auto found = _cells.find(indices);
    // Null covers two cases: no entry for these indices, or an entry whose cell no longer exists.
    return found == _cells.end() ? nullptr : found->second.Get();
}
