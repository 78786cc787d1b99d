/*
 * Keeps an ordered list of worlds and converts between a level number that runs across all of them
 * and a world number with an index inside that world. Both directions work by summing the level
 * counts of the worlds before, so the order of the list decides every number. Level and task
 * lookups are built on these two conversions and on GetWorldInfo, which does the range check for
 * world numbers. The total level count is cached, and loading a new list resets it. Completed
 * tasks live apart from the worlds, in a cached list keyed by task id.
 */
#include "flow/game/LevelController.h"

#include <utility>

#include "board/level/LevelFormatException.h"
#include "board/level/LevelScriptableObject.h"
#include "board/level/WorldLoader.h"
#include "engine/core/Exceptions.h"

LevelController::LevelController()
    : LevelController(std::vector<std::shared_ptr<const LevelCollection>>{}) {}

LevelController::LevelController(
    std::vector<std::shared_ptr<const LevelCollection>> levelCollections)
    : _levelCollections(std::move(levelCollections)), _cachedCompletedTasks(TASKS_CACHE_KEY) {}

void LevelController::LoadFrom(const nlohmann::ordered_json& json) {
    const auto ids = json.find("levelCollections");
    if (ids == json.end() || !ids->is_array())
        throw LevelFormatException(ResourcePath() + ".json", "levelCollections",
                                   "must be a list of world ids");
    // Filled on the side and moved in at the end, so an exception from a bad id or a failed world
    // leaves the previous catalogue as it was.
    std::vector<std::shared_ptr<const LevelCollection>> worlds;
    for (const auto& id : *ids) {
        if (!id.is_string())
            throw LevelFormatException(ResourcePath() + ".json", "levelCollections",
                                       "must name worlds by id");
        worlds.push_back(WorldLoader::LoadWorld(id.get<std::string>()));
    }
    _levelCollections = std::move(worlds);
    // 0 means not summed yet. Without this reset the total of the previous list would go on
    // limiting the level lookups.
    _cachedMaxGlobalLevelNumber_ = 0;
}

int LevelController::MaxGlobalLevelNumber() const {
    // An empty catalogue sums to 0 and is summed again on the next read; that costs nothing.
    if (_cachedMaxGlobalLevelNumber_ == 0) {
        for (const auto& world : _levelCollections)
            _cachedMaxGlobalLevelNumber_ += world->TotalNumLevels();
    }
    return _cachedMaxGlobalLevelNumber_;
}

int LevelController::GetWorldForGlobalLevelNumber(int globalLevelNumber) const {
    int ignored = 0;
    return GetWorldForGlobalLevelNumber(globalLevelNumber, ignored);
}

int LevelController::GetWorldForGlobalLevelNumber(int globalLevelNumber,
                                                  int& levelIdxInWorld) const {
    // With worlds of 20 and 30 levels, number 25 gives index 24 in world 1, which is not below 20;
    // then 25 - 20 - 1 = 4, which is below 30, so the answer is world 2, index 4.
    int levelsBefore = 0;
    for (std::size_t w = 0; w < _levelCollections.size(); ++w) {
        const int count = _levelCollections[w]->TotalNumLevels();
        levelIdxInWorld = globalLevelNumber - levelsBefore - 1;
        if (levelIdxInWorld < count)
            return static_cast<int>(w) + 1;
        levelsBefore += count;
    }
    // Number 51 of those 50 levels ends here as world 2, index 0. An empty catalogue gives world
    // 0, which GetWorldInfo rejects.
    levelIdxInWorld = 0;
    return MaxWorldNumber();
}

int LevelController::GetGlobalLevelNumberForWorldLevelIdx(int worldNumber,
                                                          int worldLevelIdx) const {
    // The inverse of the walk above: world 2, index 4 gives 1 + 20 + 4 = 25. The index is not
    // checked against the world's size, and a world number past the end counts the levels of all
    // worlds instead of throwing.
    int levelsBefore = 0;
    for (int w = 1; w < worldNumber && w <= MaxWorldNumber(); ++w)
        levelsBefore += GetWorldInfo(w).TotalNumLevels();
    return 1 + levelsBefore + worldLevelIdx;
}

std::shared_ptr<const LevelScriptableObject> LevelController::GetLevelForGlobalLevelNumber(
    int globalLevelNumber, std::string& levelId) const {
    // Cleared first, so a caller that reuses its string never keeps the id of an earlier level
    // when the result is null.
    levelId.clear();
    // Checked before the walk: a number below 1 would land on a negative index of world 1.
    if (globalLevelNumber < 1 || globalLevelNumber > MaxGlobalLevelNumber())
        return nullptr;
    int idx = 0;
    const int world = GetWorldForGlobalLevelNumber(globalLevelNumber, idx);
    std::shared_ptr<const LevelScriptableObject> level = GetWorldInfo(world).GetLevelAtIndex(idx);
    if (level)
        levelId = level->Name();
    return level;
}

std::shared_ptr<const LevelData> LevelController::GetLevelDataForGlobalLevelNumber(
    int globalLevelNumber, std::string& levelId) const {
    std::shared_ptr<const LevelScriptableObject> level =
        GetLevelForGlobalLevelNumber(globalLevelNumber, levelId);
    if (!level)
        return nullptr;
    const LevelData* data = &level->GetLevelData();
    // Shares ownership of the asset while pointing at its data, so the asset stays alive as long
    // as the caller holds the result.
    return std::shared_ptr<const LevelData>(std::move(level), data);
}

const LevelCollection& LevelController::GetWorldInfo(int worldNumber) const {
    if (worldNumber < 1 || worldNumber > MaxWorldNumber())
        throw engine::ArgumentOutOfRangeException(
            "worldNumber", "No world " + std::to_string(worldNumber) + " in the catalogue of " +
                               std::to_string(MaxWorldNumber()) + " worlds");
    // The catalogue owns the world. LoadFrom replaces the list, so don't keep this reference
    // across a reload.
    return *_levelCollections[static_cast<std::size_t>(worldNumber - 1)];
}

LevelController::TaskDictionary LevelController::GetTaskDataDictionaryByWorld(
    int worldNumber) const {
    const LevelCollection& world = GetWorldInfo(worldNumber);
    // The number of the world's first level. After a world of 20 levels it is 21, so a task at
    // index 4 is listed under 25.
    const int first = GetGlobalLevelNumberForWorldLevelIdx(worldNumber, 0);
    TaskDictionary tasks;
    for (const auto& [idx, task] : world.GetTaskDataDictionary())
        tasks.insert({first + idx, task});
    return tasks;
}

bool LevelController::IsTaskCompleted(const std::string& taskUniqueId) {
    return _cachedCompletedTasks.Contains(taskUniqueId);
}

void LevelController::CompleteTask(const std::string& taskUniqueId) {
    if (!_cachedCompletedTasks.Contains(taskUniqueId))
        _cachedCompletedTasks.Add(taskUniqueId);
}
