/*
 * Shows the level's number and goals, waits, and animates out with the callback it was opened
 * with. The end of the in-animation queues a wait and a closing step, while the button drops that
 * queue and closes at once. Both ways end in AnimateOutWithCallback.
 */
#include "flow/popups/ObjectivesPopup.h"

#include <string>

#include "commands/core/SimpleCommand.h"
#include "commands/queue/WaitCommand.h"
#include "engine/ui/Text.h"
#include "flow/audio/AudioPlayer.h"
#include "flow/game/GameDirector.h"
#include "flow/hud/HudGoals.h"

namespace Cmd = KeloDesignPatterns::Command;

void ObjectivesPopup::SetParts(HudGoals* hudGoals, engine::Text* levelText) {
    _hudGoals = hudGoals;
    _levelText = levelText;
}

void ObjectivesPopup::InitializePopup(const std::shared_ptr<InitValues>& initVals) {
    if (AudioPlayer* audio = AudioPlayer::Instance())
        audio->PlaySFX(AudioPlayer::SFX_IDs::PopUp_IncomingMission);
    _closedCallback = initVals ? initVals->closedAction : nullptr;
    if (initVals && initVals->director)
        Init(*initVals->director);
}

void ObjectivesPopup::Init(GameDirector& director) {
    // Without a game state there is nothing to read, so the goal row and the level text stay as
    // they were.
    if (!director.HasGameState())
        return;
    if (HudGoals* goals = _hudGoals.Get())
        goals->ShowGoals(director.StateManager().GetGoalProgress());
    if (engine::Text* level = _levelText.Get())
        level->SetText("level " + std::to_string(director.OriginalGameInfo().GlobalLevelNumber()));
}

void ObjectivesPopup::OnAnimateInCompleted() {
    UIPopupOf::OnAnimateInCompleted();
    WaitAndAnimateOut();
}

void ObjectivesPopup::WaitAndAnimateOut() {
    // Emptied first, so a second call restarts the wait and leaves no earlier closing step queued.
    _cmdQueue.CancelAndClearCommands();
    _cmdQueue.AddCommand(std::make_shared<Cmd::WaitCommand>(SHOW_SECONDS));
    // The queue goes with the popup, so a wait that ends after it is gone starts nothing.
    engine::Ref<ObjectivesPopup> self(this);
    _cmdQueue.AddCommand(std::make_shared<Cmd::SimpleCommand>([self] {
        if (ObjectivesPopup* popup = self.Get())
            popup->AnimateOutWithCallback();
    }));
    _cmdQueue.StartProcessingCommands();
}

void ObjectivesPopup::CloseViaButton() {
    // Otherwise the queued step could start a second out-animation after this one.
    _cmdQueue.CancelAndClearCommands();
    AnimateOutWithCallback();
}

void ObjectivesPopup::AnimateOutWithCallback() {
    AnimateOut(false, _closedCallback);
}
