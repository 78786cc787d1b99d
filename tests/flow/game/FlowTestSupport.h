/*
 * Gives flow tests a component that records the input modes it is told, and a short way to make a
 * GameInfo from a move count and goals. Listeners that share a log leave their entries in the
 * order they were told.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/level/GoalData.h"
#include "board/level/LevelData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "flow/game/GameInfo.h"
#include "flow/game/IInputModeAware.h"
#include "foundation/text/EnumUtils.h"

// A scene component standing in for the board, the board's input manager or the UI
// manager: it writes "name:Mode" to a shared log for every mode it is told.
class RecordingModeListener : public engine::Component, public IInputModeAware {
public:
    // The log is borrowed, so it must outlive the component.
    RecordingModeListener(std::string name, std::vector<std::string>* log)
        : _name(std::move(name)), _log(log) {}

    void SetInputMode(GameInputMode mode) override {
        _log->push_back(_name + ":" + KeloUtilities::EnumUtils::ToString(mode));
        // Runs after the entry is written, so anything the callback logs comes after it. The check
        // is needed because calling an empty std::function throws.
        if (onSetInputMode)
            onSetInputMode(mode);
    }

    std::function<void(GameInputMode)> onSetInputMode;

private:
    std::string _name;
    std::vector<std::string>* _log;
};

inline RecordingModeListener* MakeModeListener(const std::string& name,
                                               std::vector<std::string>* log) {
    return engine::GameObject::Create(name)->AddComponent<RecordingModeListener>(name, log);
}

inline GameInfo MakeGameInfo(int moves, std::vector<GoalData> goals,
                             std::string levelId = "Level_7", int globalLevel = 7, int world = 2) {
    auto level = std::make_shared<LevelData>();
    level->SetMoves(moves);
    level->SetGoals(std::move(goals));
    return GameInfo(std::move(levelId), std::move(level), globalLevel, world);
}
