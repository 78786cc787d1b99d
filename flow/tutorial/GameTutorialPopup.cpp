/*
 * Steps through a list of tutorial moves, driven by the window's finished event. InitializePopup
 * hands the game to the window, subscribes and opens the first move; each event then advances the
 * index until the list runs out. FinishTutorial queues a wait followed by the exit animation,
 * which is given the finished action.
 */
#include "flow/tutorial/GameTutorialPopup.h"

#include "commands/core/SimpleCommand.h"
#include "commands/queue/WaitCommand.h"
#include "engine/core/Log.h"
#include "flow/tutorial/DialogueWindow.h"

namespace Cmd = KeloDesignPatterns::Command;

GameTutorialPopup::~GameTutorialPopup() = default;

void GameTutorialPopup::SetDialogueWindow(DialogueWindow* dialogueWindow) {
    _dialogueWindow = dialogueWindow;
}

DialogueWindow* GameTutorialPopup::Window() const {
    return _dialogueWindow.Get();
}

void GameTutorialPopup::InitializePopup(const std::shared_ptr<InitValues>& initVals) {
    // Clears what an earlier opening left behind, so its subscription cannot advance the new steps
    // and its queued exit cannot close the popup.
    StopListening();
    _cmdQueue.CancelAndClearCommands();
    _director = initVals ? initVals->director : nullptr;
    _tutorialMoves = initVals ? initVals->tutorialMoves : std::vector<TutorialMove>{};
    _tutorialFinishedAction = initVals ? initVals->tutorialFinishedAction : nullptr;
    _curMoveIdx = 0;
    DialogueWindow* window = _dialogueWindow.Get();
    if (!window || _tutorialMoves.empty()) {
        // Nothing to show: play must not wait for a tutorial that cannot run.
        engine::Log::Warning("A tutorial popup without a window or steps finishes at once");
        FinishTutorial();
        return;
    }
    window->SetGame(_director, initVals->tutorialUIManager, initVals->inventory);
    window->SetHudDimTargets(initVals->hudDimTargets);
    if (initVals->strategyFactory)
        window->SetStrategyFactory(initVals->strategyFactory);
    // Subscribed before the first step opens, since a step can end while it is still being opened
    // and its event would be missed.
    _moveFinishedSubscription = window->MoveFinishedEvent().Add([this] { OnMoveProcessed(); });
    OpenMove(_tutorialMoves.front());
}

void GameTutorialPopup::OpenMove(const TutorialMove& move) {
    if (DialogueWindow* window = _dialogueWindow.Get())
        window->AnimateInWithMove(move);
}

// With three steps the index goes to 1 and 2, opening those moves, and at 3 it equals the size and
// the tutorial finishes.
void GameTutorialPopup::OnMoveProcessed() {
    ++_curMoveIdx;
    if (_curMoveIdx < static_cast<int>(_tutorialMoves.size()))
        OpenMove(_tutorialMoves[static_cast<std::size_t>(_curMoveIdx)]);
    else
        FinishTutorial();
}

void GameTutorialPopup::FinishTutorial() {
    StopListening();
    engine::Ref<GameTutorialPopup> self(this);
    // The queue goes with the popup, so a wait that ends after it is gone starts nothing.
    _cmdQueue.AddCommand(std::make_shared<Cmd::WaitCommand>(FINISH_WAIT_SECONDS));
    _cmdQueue.AddCommand(std::make_shared<Cmd::SimpleCommand>([self] {
        if (GameTutorialPopup* popup = self.Get())
            popup->AnimateOut(false, popup->_tutorialFinishedAction);
    }));
    _cmdQueue.StartProcessingCommands();
}

void GameTutorialPopup::OnDestroy() {
    StopListening();
    _cmdQueue.CancelAndClearCommands();
    UIPopupOf::OnDestroy();
}

void GameTutorialPopup::StopListening() {
    // A handle of 0 means not subscribed, which makes repeated calls harmless. After the last step
    // this runs from inside the event's own handler.
    if (!_moveFinishedSubscription)
        return;
    if (DialogueWindow* window = _dialogueWindow.Get())
        window->MoveFinishedEvent().Remove(_moveFinishedSubscription);
    _moveFinishedSubscription = 0;
}
