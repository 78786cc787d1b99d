/*
 * Opens one HUD control to the player and ends on the gateway's next click event. Entering looks
 * up the control's highlight and its lock by the step's category; the click handler leaves the
 * input mode, sends window and overlay out, and exits last.
 */
#include "presentation/tutorial/IgpuPresentationStrategy.h"

#include "flow/tutorial/GameSceneTutorialUIManager.h"
#include "flow/tutorial/TutorialUIEventGateway.h"
#include "flow/ui/ITutorialHighlightable.h"
#include "flow/ui/ITutorialLockable.h"
#include "presentation/tutorial/ITutorialDialogue.h"

IgpuPresentationStrategy::IgpuPresentationStrategy() = default;

IgpuPresentationStrategy::~IgpuPresentationStrategy() {
    StopListening();
}

void IgpuPresentationStrategy::EnterTutorialStepInputMode() {
    // The tutorial mode comes first, since it locks the HUD and the unlocking below has to outlast
    // it.
    TutorialPresentationStrategy::EnterTutorialStepInputMode();
    GameSceneTutorialUIManager* controls = TutorialUIManager();
    if (!controls)
        return;
    _highlightIgpuButton = controls->GetTutorialHighlightable(_move.highlightCategory);
    _lockableIgpuButton = controls->GetTutorialLockable(_move.highlightCategory);
    if (_highlightIgpuButton)
        _highlightIgpuButton->HighlightForTutorial();
    if (_lockableIgpuButton)
        _lockableIgpuButton->UnLockForTutorial();
}

void IgpuPresentationStrategy::PrepareForExit() {
    // Arming again replaces the earlier subscription, whose handle would otherwise be overwritten
    // and could no longer be removed.
    StopListening();
    _clickedHandle = TutorialUIEventGateway::TutorialUIClicked().Add(
        [this](ITutorialLockable* lockable) { OnIgpuClicked(lockable); });
}

// Which control was clicked is not examined: each click the gateway reports ends the step.
void IgpuPresentationStrategy::OnIgpuClicked(ITutorialLockable*) {
    ExitTutorialStepInputMode();
    Window().AnimateWindowOut();
    Window().AnimateOverlayOut();
    ExitStep();
}

void IgpuPresentationStrategy::ExitTutorialStepInputMode() {
    StopListening();
    if (_highlightIgpuButton)
        _highlightIgpuButton->UnHighlightForTutorial();
    _highlightIgpuButton = nullptr;
    TutorialPresentationStrategy::ExitTutorialStepInputMode();
}

// A handle of 0 means not subscribed, so the click, the exit and the destructor can all call this
// in turn.
void IgpuPresentationStrategy::StopListening() {
    if (_clickedHandle != 0)
        TutorialUIEventGateway::TutorialUIClicked().Remove(_clickedHandle);
    _clickedHandle = 0;
}
