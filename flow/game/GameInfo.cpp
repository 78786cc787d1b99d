#include "flow/game/GameInfo.h"

#include <utility>

#include "board/level/LevelScriptableObject.h"
#include "engine/core/Exceptions.h"

GameInfo::GameInfo(std::string levelId, std::shared_ptr<const LevelData> levelData,
                   int globalLevelNumber, int globalWorldNumber)
    : _levelId(std::move(levelId)),
      _levelData(std::move(levelData)),
      _globalLevelNumber(globalLevelNumber),
      _globalWorldNumber(globalWorldNumber) {}

GameInfo GameInfo::PooledGameInfo(int globalWorldNumber, std::string levelId,
                                  std::shared_ptr<const LevelData> levelData) {
    return {std::move(levelId), std::move(levelData), -1, globalWorldNumber};
}

GameInfo GameInfo::LevelEditorGameInfo(const LevelScriptableObject& targetLevel) {
    return {targetLevel.Name(), std::make_shared<const LevelData>(targetLevel.GetLevelData()), -1,
            -1};
}

const LevelData& GameInfo::GetLevelData() const {
    if (!_levelData)
        throw engine::NullReferenceException("GameInfo has no LevelData");
    return *_levelData;
}
