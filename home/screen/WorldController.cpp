/*
 * Picks which of a world page's stage objects is active. ShowCurrentStage takes the level the
 * progress has been animated to, turns it into a stage index for this page's world, and activates
 * that one object while switching off the others. The stage list has to be set before Start for
 * the first display to work.
 */
#include "home/screen/WorldController.h"

#include "board/level/LevelCollection.h"
#include "engine/core/GameObject.h"
#include "flow/game/LevelController.h"
#include "home/ProgressionController.h"

void WorldController::SetStageGameObjects(const std::vector<engine::GameObject*>& stages) {
    _stageGameObjects.clear();
    for (engine::GameObject* stage : stages)
        _stageGameObjects.emplace_back(stage);
}

void WorldController::ShowCurrentStage() {
    if (_stageGameObjects.empty() || !_context.progression)
        return;
    const int shown =
        GetStageIndexViaGlobalLevelIndex(_context.progression->MaxSagaLevelAnimatedTo());
    for (std::size_t i = 0; i < _stageGameObjects.size(); ++i) {
        if (engine::GameObject* stage = _stageGameObjects[i].Get())
            stage->SetActive(static_cast<int>(i) == shown);
    }
}

int WorldController::GetStageIndexViaGlobalLevelIndex(int globalLevelIndex) const {
    if (!_context.catalogue)
        return 0;
    int index = 0;
    // The lookup writes the level's index within its own world, which means nothing in another
    // world's collection. For page 2, progress in world 3 is replaced by world 2's last level, and
    // progress in world 1 by index 0.
    const int world = _context.catalogue->GetWorldForGlobalLevelNumber(globalLevelIndex, index);
    const LevelCollection& collection = _context.catalogue->GetWorldInfo(_worldNum);
    if (_worldNum < world)
        index = collection.TotalNumLevels() - 1;
    else if (_worldNum > world)
        index = 0;
    return collection.GetCurrentStageIdx(index);
}

int WorldController::ShownStage() const {
    for (std::size_t i = 0; i < _stageGameObjects.size(); ++i) {
        const engine::GameObject* stage = _stageGameObjects[i].Get();
        if (stage && stage->ActiveSelf())
            return static_cast<int>(i);
    }
    return -1;
}
