#pragma once

#include <memory>
#include <string>

#include "board/level/LevelData.h"

class LevelController;
class LevelScriptableObject;
class ProgressionController;

// The level one game plays: its id (the level asset's name), its content, and where it
// stands in the saga. A cheap value: the content is shared, read-only, never copied; each
// game copies only what it changes (its goals, see GameStateManager).
class GameInfo {
public:
    // No level: what a default GameInfo holds before it is assigned.
    GameInfo() = default;
    GameInfo(std::string levelId, std::shared_ptr<const LevelData> levelData, int globalLevelNumber,
             int globalWorldNumber);

    // The saga level of that global number in the catalogue. A number the catalogue does
    // not hold is an engine::ArgumentException "No LevelData for saga level found" naming
    // the number.
    static GameInfo SagaGameInfo(const LevelController& catalogue, int globalLevelNumber,
                                 int globalWorldNumber);
    // The game the game scene plays: the saga level after the highest one won, in its world.
    static GameInfo NextSagaGameInfo(ProgressionController& progression,
                                     const LevelController& catalogue);
    // A level of a world outside the saga order: no saga number (-1).
    static GameInfo PooledGameInfo(int globalWorldNumber, std::string levelId,
                                   std::shared_ptr<const LevelData> levelData);
    // A level played from the editor: neither saga nor world number (-1, -1).
    static GameInfo LevelEditorGameInfo(const LevelScriptableObject& targetLevel);

    const std::string& LevelId() const { return _levelId; }
    void SetLevelId(std::string levelId) { _levelId = std::move(levelId); }

    bool HasLevelData() const { return _levelData != nullptr; }
    // The level's content; engine::NullReferenceException when there is none.
    const LevelData& GetLevelData() const;
    const std::shared_ptr<const LevelData>& LevelDataPtr() const { return _levelData; }
    void SetLevelData(std::shared_ptr<const LevelData> levelData) {
        _levelData = std::move(levelData);
    }

    // 1-based number over all worlds; -1 outside the saga.
    int GlobalLevelNumber() const { return _globalLevelNumber; }
    // 1-based world number; -1 for an editor game.
    int GlobalWorldNumber() const { return _globalWorldNumber; }

private:
    std::string _levelId;
    std::shared_ptr<const LevelData> _levelData;
    int _globalLevelNumber = -1;
    int _globalWorldNumber = -1;
};
