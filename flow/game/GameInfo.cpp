/*
 * Builds the GameInfo value for a saga level, a pooled level or an editor level. Both saga
 * factories end in SagaGameInfo, which throws when the catalogue has no content; the other two
 * don't look anything up and put -1 where a number doesn't apply.
 */
#include "flow/game/GameInfo.h"

#include <utility>

#include "board/level/LevelScriptableObject.h"
#include "engine/core/Exceptions.h"
#include "flow/game/LevelController.h"
#include "home/ProgressionController.h"

GameInfo::GameInfo(std::string levelId, std::shared_ptr<const LevelData> levelData,
                   int globalLevelNumber, int globalWorldNumber)
    : _levelId(std::move(levelId)),
      _levelData(std::move(levelData)),
      _globalLevelNumber(globalLevelNumber),
      _globalWorldNumber(globalWorldNumber) {}

GameInfo GameInfo::SagaGameInfo(const LevelController& catalogue, int globalLevelNumber,
                                int globalWorldNumber) {
    std::string levelId;
    // The catalogue fills levelId by reference while returning the content, so this call must
    // precede the move below.
    std::shared_ptr<const LevelData> levelData =
        catalogue.GetLevelDataForGlobalLevelNumber(globalLevelNumber, levelId);
    if (!levelData)
        throw engine::ArgumentException("No LevelData for saga level found: level " +
                                        std::to_string(globalLevelNumber) + " of " +
                                        std::to_string(catalogue.MaxGlobalLevelNumber()));
    return {std::move(levelId), std::move(levelData), globalLevelNumber, globalWorldNumber};
}

GameInfo GameInfo::NextSagaGameInfo(ProgressionController& progression,
                                    const LevelController& catalogue) {
    // With 41 as the highest level won, this gives 42. The world lookup runs before SagaGameInfo
    // can reject a level the catalogue lacks.
    const int level = progression.MaxSagaLevelCompleted() + 1;
    return SagaGameInfo(catalogue, level, catalogue.GetWorldForGlobalLevelNumber(level));
}

GameInfo GameInfo::PooledGameInfo(int globalWorldNumber, std::string levelId,
                                  std::shared_ptr<const LevelData> levelData) {
    return {std::move(levelId), std::move(levelData), -1, globalWorldNumber};
}

GameInfo GameInfo::LevelEditorGameInfo(const LevelScriptableObject& targetLevel) {
    // Builds a separate LevelData from the asset's, so the game shares ownership of that object
    // instead of pointing into the asset.
    return {targetLevel.Name(), std::make_shared<const LevelData>(targetLevel.GetLevelData()), -1,
            -1};
}

const LevelData& GameInfo::GetLevelData() const {
    if (!_levelData)
        throw engine::NullReferenceException("GameInfo has no LevelData");
    return *_levelData;
}
