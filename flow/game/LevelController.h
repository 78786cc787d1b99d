#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/level/LevelCollection.h"
#include "foundation/cache/CachedList.h"
#include "foundation/collections/OrderedMap.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"

class LevelData;
class LevelScriptableObject;
class TaskData;

// The saga's catalogue: the worlds in play order, each an ordered list of levels with their
// tasks. It turns global level numbers (1, 2, 3 ... over all worlds) into worlds, indexes
// within a world and level assets, lists a world's task cards by global level number, and
// remembers the completed tasks (stored under "TASKDATA").
//
// The game's catalogue is the configuration asset "ScriptableObjectSingletons/LevelController"
// ({"levelCollections": [world ids in order]}); tests make their own from worlds in memory.
class LevelController : public ScriptableObjectSingleton<LevelController> {
public:
    using TaskDictionary = KeloUtilities::OrderedMap<int, std::shared_ptr<const TaskData>>;

    static constexpr const char* TASKS_CACHE_KEY = "TASKDATA";

    // An empty catalogue: what the game runs with when its asset cannot be read.
    LevelController();
    explicit LevelController(std::vector<std::shared_ptr<const LevelCollection>> levelCollections);
    LevelController(const LevelController&) = delete;
    LevelController& operator=(const LevelController&) = delete;

    // Reads the world ids of the asset and loads every world (WorldLoader): a world that
    // does not load makes the whole asset unreadable.
    void LoadFrom(const nlohmann::ordered_json& json);

    // The number of levels over all worlds.
    int MaxGlobalLevelNumber() const;
    int MaxWorldNumber() const { return static_cast<int>(_levelCollections.size()); }

    // The world holding the level, with the level's 0-based index in it. A number past the
    // last level gives the last world and index 0; 0 and below give world 1 and a negative
    // index (the number of the next level of a new player is 1, never less).
    int GetWorldForGlobalLevelNumber(int globalLevelNumber) const;
    int GetWorldForGlobalLevelNumber(int globalLevelNumber, int& levelIdxInWorld) const;
    // 1 + the levels of the worlds before + the 0-based index.
    int GetGlobalLevelNumberForWorldLevelIdx(int worldNumber, int worldLevelIdx) const;
    // The level asset of a global number, or null (and an empty id) for a number outside
    // 1 ... MaxGlobalLevelNumber.
    std::shared_ptr<const LevelScriptableObject> GetLevelForGlobalLevelNumber(
        int globalLevelNumber, std::string& levelId) const;
    // The level's content, sharing the asset; null outside the catalogue.
    std::shared_ptr<const LevelData> GetLevelDataForGlobalLevelNumber(int globalLevelNumber,
                                                                      std::string& levelId) const;

    // World numbers run from 1 to MaxWorldNumber; any other is an
    // engine::ArgumentOutOfRangeException naming the number.
    const LevelCollection& GetWorldInfo(int worldNumber) const;
    // Global level number to task for the world's levels that have one, in level order.
    TaskDictionary GetTaskDataDictionaryByWorld(int worldNumber) const;

    // The stored completed tasks, read on first use; completing one twice stores it once.
    bool IsTaskCompleted(const std::string& taskUniqueId);
    void CompleteTask(const std::string& taskUniqueId);

private:
    std::vector<std::shared_ptr<const LevelCollection>> _levelCollections;
    mutable int _cachedMaxGlobalLevelNumber_ = 0;
    CachedList<std::string> _cachedCompletedTasks;
};
