#pragma once

#include <functional>
#include <memory>

#include "commands/core/Command.h"
#include "engine/core/Ref.h"
#include "flow/ui/UIBlockerInitValues.h"
#include "flow/ui/UIPopup.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class LevelController;

// What the popup is opened with.
class GameWonPopupInitValues : public UIBlockerInitValues {
public:
    // The game's saga number; -1 (a game outside the saga) shows as level 1.
    int levelJustFinished = -1;
    std::function<void()> exitGameScene;
    // The level catalogue; null takes the game's own.
    const LevelController* catalogue = nullptr;
};

// The won game's popup: the task card the level counts toward, with the progress of its
// meter. The game returns home 4 s after the popup is initialised, whatever the player
// does and also when the popup is closed before.
class GameWonPopup : public UIPopupOf<GameWonPopupInitValues> {
public:
    using InitValues = GameWonPopupInitValues;
    static constexpr float SECONDS_BEFORE_HOME = 4.0f;

    // The task's text and icon, the meter's fill and the badge shown once it is full.
    void SetParts(engine::Text* taskDescription, engine::Image* taskIcon,
                  engine::Image* taskProgressFill, engine::Text* progressText,
                  engine::GameObject* progressCompleteBadge);

    // Schedules the way home first, so a world without a task card for the level (an
    // exception here) still goes home on time.
    void InitializePopup(const std::shared_ptr<InitValues>& initVals) override;
    void PauseAndExit(std::function<void()> exitGameScene);
    void PlayProgressCompleteAnimation();

    // The share of the way from the previous task's level to the target's that the
    // finished level stands at, and whether the meter is full.
    float Progress() const { return _progress; }
    bool IsComplete() const { return _isComplete; }

private:
    void InitializeTaskProgressMeter(int level, int previousTaskLevel, int nextTaskLevel);

    engine::Ref<engine::Text> _taskDescription;
    engine::Ref<engine::Image> _taskIcon;
    engine::Ref<engine::Image> _taskProgressFill;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<engine::GameObject> _progressCompleteBadge;
    KeloDesignPatterns::Command::CommandPtr _exitCommand;
    float _progress = 0.0f;
    bool _isComplete = false;
};
