/*
 * Fills the won game's task card from the level catalogue and starts the timed way home.
 * InitializePopup looks up the finished level's world, finds the task level at or above it and the
 * one before, and hands both bounds to the meter, whose fill, text and badge derive from them.
 * SetParts has to come first, since a part that is not set is skipped silently.
 */
#include "flow/popups/GameWonPopup.h"

#include <string>

#include "board/level/TaskData.h"
#include "commands/core/SerialCommand.h"
#include "commands/core/SimpleCommand.h"
#include "commands/queue/WaitCommand.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/audio/AudioPlayer.h"
#include "flow/game/LevelController.h"

namespace Cmd = KeloDesignPatterns::Command;

void GameWonPopup::SetParts(engine::Text* taskDescription, engine::Image* taskIcon,
                            engine::Image* taskProgressFill, engine::Text* progressText,
                            engine::GameObject* progressCompleteBadge) {
    _taskDescription = taskDescription;
    _taskIcon = taskIcon;
    _taskProgressFill = taskProgressFill;
    _progressText = progressText;
    _progressCompleteBadge = progressCompleteBadge;
}

void GameWonPopup::InitializePopup(const std::shared_ptr<InitValues>& initVals) {
    // Without init values there is no exit callback to schedule, so this throws before the timer
    // is started.
    if (!initVals)
        throw engine::InvalidOperationException("The game-won popup needs its init values");
    PauseAndExit(initVals->exitGameScene);
    if (AudioPlayer* audio = AudioPlayer::Instance())
        audio->PlaySFX(AudioPlayer::SFX_IDs::PopUp_MissionAccomplished);

    const int level = initVals->levelJustFinished == -1 ? 1 : initVals->levelJustFinished;
    const LevelController& catalogue =
        initVals->catalogue ? *initVals->catalogue : LevelController::Instance();
    const int world = catalogue.GetWorldForGlobalLevelNumber(level);
    // Stays 0 when the world has no task below the level; the meter then counts from 0.
    int previous = 0;
    std::shared_ptr<const TaskData> target;
    int next = 0;
    // Relies on ascending task levels: the first one at or above the level is the target, the last
    // one below it the lower bound. With tasks at 5, 10 and 15, level 7 gives 5 and 10, and level
    // 10 gives the same pair.
    for (const auto& [taskLevel, task] : catalogue.GetTaskDataDictionaryByWorld(world)) {
        if (taskLevel >= level) {
            target = task;
            next = taskLevel;
            break;
        }
        previous = taskLevel;
    }
    // Reached when the world's last task lies below the level. None of the card's parts has been
    // filled by then.
    if (!target)
        throw engine::Exception(
            "Cannot find a target TaskData. Most likely you forget to assign one for the last "
            "level of world " +
            std::to_string(world) + ". Double check?");
    if (engine::Text* description = _taskDescription.Get())
        description->SetText(target->TextForGameWon());
    if (engine::Image* icon = _taskIcon.Get())
        icon->SetSprite(target->IconForGameWon());
    InitializeTaskProgressMeter(level, previous, next);
}

void GameWonPopup::PauseAndExit(std::function<void()> exitGameScene) {
    // Kept by the popup, which the popup queue keeps for the scene's life: closing the
    // popup does not stop the way home.
    if (_exitCommand)
        _exitCommand->Cancel();
    _exitCommand = std::make_shared<Cmd::SerialCommand>(
        Cmd::CommandList{std::make_shared<Cmd::WaitCommand>(SECONDS_BEFORE_HOME),
                         std::make_shared<Cmd::SimpleCommand>([exit = std::move(exitGameScene)] {
                             // Calling an empty std::function throws, so a popup opened without a
                             // callback just lets the wait run out.
                             if (exit)
                                 exit();
                         })});
    _exitCommand->Execute();
}

void GameWonPopup::InitializeTaskProgressMeter(int level, int previousTaskLevel,
                                               int nextTaskLevel) {
    const int span = nextTaskLevel - previousTaskLevel;
    const int done = level - previousTaskLevel;
    // Level 7 between 5 and 10 has done 2 of span 5: the fill is 0.4 and the text "2 / 5". The
    // span test keeps the division from a zero or negative divisor and shows a full meter instead.
    _progress = span > 0 ? static_cast<float>(done) / static_cast<float>(span) : 1.0f;
    if (_progress > 1.0f)
        _progress = 1.0f;
    // Reset on each initialisation, so a badge from an earlier showing does not stay on; a full
    // meter switches it on again below.
    _isComplete = false;
    if (engine::GameObject* badge = _progressCompleteBadge.Get())
        badge->SetActive(false);
    if (engine::Image* fill = _taskProgressFill.Get())
        fill->SetFillAmount(_progress);
    if (engine::Text* text = _progressText.Get())
        text->SetText(std::to_string(done) + " / " + std::to_string(span > 0 ? span : done));
    if (_progress >= 1.0f)
        PlayProgressCompleteAnimation();
}

void GameWonPopup::PlayProgressCompleteAnimation() {
    _isComplete = true;
    if (engine::GameObject* badge = _progressCompleteBadge.Get())
        badge->SetActive(true);
}
