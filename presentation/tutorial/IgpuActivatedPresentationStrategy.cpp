/*
 * Follows a booster from the choice of its target to the end of its turn. A board item click,
 * heard through the gateway, swaps that subscription for one on the next completed turn and sends
 * the window out. The completed turn then locks the input and starts the wait for a still board.
 */
#include "presentation/tutorial/IgpuActivatedPresentationStrategy.h"

#include "flow/tutorial/GameSceneTutorialUIManager.h"
#include "flow/tutorial/TutorialUIEventGateway.h"
#include "presentation/tutorial/ITutorialDialogue.h"

IgpuActivatedPresentationStrategy::IgpuActivatedPresentationStrategy() = default;

IgpuActivatedPresentationStrategy::~IgpuActivatedPresentationStrategy() {
    StopListening();
}

void IgpuActivatedPresentationStrategy::EnterTutorialStepInputMode() {
    if (GameSceneTutorialUIManager* controls = TutorialUIManager())
        controls->LockAllUIForTutorial();
}

void IgpuActivatedPresentationStrategy::PrepareForExit() {
    StopListening();
    _boardItemClickedHandle = TutorialUIEventGateway::TutorialBoardItemClicked().Add(
        [this](BoardItem* boardItem) { OnBoardItemClicked(boardItem); });
}

void IgpuActivatedPresentationStrategy::OnBoardItemClicked(BoardItem*) {
    StopListening();
    // Subscribed only now, so a turn that completes before the target is picked does not end the
    // step.
    SubscribeToNextTurnComplete([this] { OnTurnCompleted(); });
    Window().AnimateWindowOut();
}

void IgpuActivatedPresentationStrategy::OnTurnCompleted() {
    ExitTutorialStepInputMode();
    // The window is already out and no overlay came in, so only the wait for the exit remains.
    ExitWhenBoardIsStill();
}

void IgpuActivatedPresentationStrategy::StopListening() {
    if (_boardItemClickedHandle != 0)
        TutorialUIEventGateway::TutorialBoardItemClicked().Remove(_boardItemClickedHandle);
    _boardItemClickedHandle = 0;
}
