/*
 * Fills the lost game's popup with the goals' progress, keeps the exit callback it was opened with
 * and runs it when the popup is closed by its button.
 */
#include "flow/popups/OutOfMovesPopup.h"

#include "flow/audio/AudioPlayer.h"
#include "flow/game/GameDirector.h"
#include "flow/hud/HudGoals.h"

void OutOfMovesPopup::SetParts(HudGoals* hudGoals) {
    _hudGoals = hudGoals;
}

void OutOfMovesPopup::InitializePopup(const std::shared_ptr<InitValues>& initVals) {
    _exitGameScene = initVals ? initVals->exitGameScene : nullptr;
    if (initVals && initVals->director)
        Init(*initVals->director);
    if (AudioPlayer* audio = AudioPlayer::Instance())
        audio->PlaySFX(AudioPlayer::SFX_IDs::PopUp_OutOfMoves);
}

void OutOfMovesPopup::Init(GameDirector& director) {
    if (HudGoals* goals = _hudGoals.Get(); goals && director.HasGameState())
        goals->ShowGoals(director.StateManager().GetGoalProgress());
}

void OutOfMovesPopup::CloseViaButton() {
    // An empty std::function throws when called, so without a callback this does nothing.
    if (_exitGameScene)
        _exitGameScene();
}
