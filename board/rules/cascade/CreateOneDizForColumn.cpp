/*
 * Makes one diz for a column and enters it into the grid at once, while its visible part still
 * waits above, scaled to zero. Work asks the spawn rule for a descriptor, has the factory build
 * it, places it and then sets its delay. The column counters belong to the board, so successive
 * jobs for one column continue the same count.
 */
#include "board/rules/cascade/CreateOneDizForColumn.h"

#include <cstddef>
#include <vector>

#include "board/model/BoardItemFactory.h"
#include "board/model/BoardLayerController.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/cascade/DizSpawnLogicHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "presentation/BoardItemVisual.h"

void CreateOneDizForColumn::Work() {
    // Cleared first, so that after any early return CreatedDiz gives null and not the diz of an
    // earlier run.
    _createdDiz.Reset(nullptr);
    if (!_gameBoard)
        return;
    const IntVector2 target{_columnIndex, _gameBoard->GetHighestPlayableRowForColumn(_columnIndex)};
    if (!_gameBoard->IsValidIndices(target))
        return;
    const DizDescriptor descriptor =
        _gameBoard->SpawnLogicHandler().GetDizDescriptorToSpawn(target);
    Diz* diz =
        _gameBoard->ItemFactory().CreateDiz(descriptor, BoardLayerController::ItemLayer::Davi);
    if (!diz) {
        engine::Log::Error(REFUSED_MESSAGE + descriptor.ToString());
        return;
    }
    diz->ItemIsUnRested();
    // This also names the scene object after its kind and the target cell, the
    // one name every item carries, so settling there later renames nothing.
    diz->SetNextIndicesForTravelAndTrickleDown(target);
    _gameBoard->AddDiz(target, diz);
    const engine::Vector2 cell = _gameBoard->IndicesToLocalPosition(target);
    diz->GetTransform()->SetLocalPosition({cell.x, cell.y + SPAWN_RAISE, 0.0f});
    // Only the visual is shrunk; the diz's own transform keeps its scale.
    if (BoardItemVisual* visual = diz->Visuals())
        visual->GetTransform()->SetLocalScale(engine::Vector3::Zero());
    SetSpawnDelay(*diz);
    _createdDiz.Reset(diz);
}

void CreateOneDizForColumn::SetSpawnDelay(Diz& diz) {
    std::vector<int>& counters = _gameBoard->DelaysForItemsSpawningInColumns();
    if (_columnIndex < 0 || static_cast<std::size_t>(_columnIndex) >= counters.size())
        return;
    // Raised before it is read: from a counter of 0 the first diz gets 1 and the next gets 2, so
    // each falls after the one before.
    const int delayIndex = ++counters[static_cast<std::size_t>(_columnIndex)];
    if (BoardItemVisual* visual = diz.Visuals())
        visual->SetSpawningDelayForNewDavi(delayIndex);
}
