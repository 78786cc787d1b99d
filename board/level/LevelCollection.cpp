/*
 * Holds an ordered list of levels with their optional tasks and stage unlocks. A level's position
 * in that list is its index throughout: it selects the level, keys the task dictionary and serves
 * as the starting point for finding the current stage.
 */
#include "board/level/LevelCollection.h"

#include <algorithm>

#include "engine/core/Exceptions.h"

LevelCollection::LevelCollection(std::string name, std::string collectionName,
                                 std::string chapterName, SolvaneTheme theme,
                                 std::vector<LevelTaskPair> levelTaskPairs)
    : _name(std::move(name)),
      _collectionName(std::move(collectionName)),
      _chapterName(std::move(chapterName)),
      _theme(theme),
      _levelTaskPairs(std::move(levelTaskPairs)) {}

const std::shared_ptr<const LevelScriptableObject>& LevelCollection::GetLevelAtIndex(
    int idx) const {
    if (idx < 0 || idx >= TotalNumLevels())
        throw engine::IndexOutOfRangeException();
    return _levelTaskPairs[static_cast<std::size_t>(idx)].Level();
}

LevelCollection::TaskDictionary LevelCollection::GetTaskDataDictionary() const {
    TaskDictionary tasks;
    for (int i = 0; i < TotalNumLevels(); ++i) {
        // Levels without a task are skipped, so the keys can have gaps but still equal the level
        // indices.
        if (const auto& task = _levelTaskPairs[static_cast<std::size_t>(i)].Task())
            tasks.emplace(i, task);
    }
    return tasks;
}

int LevelCollection::GetCurrentStageIdx(std::optional<int> startFromIdx) const {
    // An index past the last level reads as the last one rather than off the list.
    const int start = std::min(startFromIdx.value_or(TotalNumLevels() - 1), TotalNumLevels() - 1);
    // Walks back to the nearest level that unlocks a stage. Index 0 is not examined, as stage 0 is
    // the result anyway when nothing is found. An empty list starts at -1 and skips the loop.
    for (int i = start; i >= 1; --i) {
        const auto operation = _levelTaskPairs[static_cast<std::size_t>(i)].UnlockOperation();
        if (operation != LevelTaskPair::StageUnlockOperation::None)
            return LevelTaskPair::UnlockOperationToStageIdx(operation);
    }
    return 0;
}
