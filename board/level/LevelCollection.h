#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/level/LevelTaskPair.h"
#include "board/level/SolvaneTheme.h"
#include "foundation/collections/OrderedMap.h"

// A world: its titles, its colour theme and its levels in play order, each with its task
// and stage change. A level's position in the list is its index within the world, from 0.
class LevelCollection {
public:
    using TaskDictionary = KeloUtilities::OrderedMap<int, std::shared_ptr<const TaskData>>;

    LevelCollection(std::string name, std::string collectionName, std::string chapterName,
                    SolvaneTheme theme, std::vector<LevelTaskPair> levelTaskPairs);

    // The asset's name (the world file's stem).
    const std::string& Name() const { return _name; }
    const std::string& CollectionName() const { return _collectionName; }
    const std::string& ChapterName() const { return _chapterName; }
    SolvaneTheme Theme() const { return _theme; }
    const std::vector<LevelTaskPair>& LevelTaskPairs() const { return _levelTaskPairs; }

    int TotalNumLevels() const { return static_cast<int>(_levelTaskPairs.size()); }
    // IndexOutOfRangeException outside the list.
    const std::shared_ptr<const LevelScriptableObject>& GetLevelAtIndex(int idx) const;
    // Pair index to task for the pairs that have one, in index order; a new map each call.
    TaskDictionary GetTaskDataDictionary() const;
    // The diorama stage shown at a level: the stage of the nearest operation at or before
    // `startFromIdx` (the last level when not given), pair 0's own operation never counting:
    // 0 for an index below 1; an index past the end counts as the last level.
    int GetCurrentStageIdx(std::optional<int> startFromIdx = std::nullopt) const;

private:
    std::string _name;
    std::string _collectionName;
    std::string _chapterName;
    SolvaneTheme _theme;
    std::vector<LevelTaskPair> _levelTaskPairs;
};
