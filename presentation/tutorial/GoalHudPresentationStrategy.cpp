/*
 * Adds a highlighted HUD control to the spoken step. The control is looked up by the step's
 * category on entering and kept until the exit, which the inherited ending runs before the window
 * goes out.
 */
#include "presentation/tutorial/GoalHudPresentationStrategy.h"

#include "flow/tutorial/GameSceneTutorialUIManager.h"
#include "flow/ui/ITutorialHighlightable.h"

void GoalHudPresentationStrategy::EnterTutorialStepInputMode() {
    NothingPresentationStrategy::EnterTutorialStepInputMode();
    GameSceneTutorialUIManager* controls = TutorialUIManager();
    _highlightHUD =
        controls ? controls->GetTutorialHighlightable(_move.highlightCategory) : nullptr;
    if (_highlightHUD)
        _highlightHUD->HighlightForTutorial();
}

void GoalHudPresentationStrategy::ExitTutorialStepInputMode() {
    // Null when entering found no control; clearing the pointer afterwards makes a second exit
    // harmless.
    if (_highlightHUD)
        _highlightHUD->UnHighlightForTutorial();
    _highlightHUD = nullptr;
    NothingPresentationStrategy::ExitTutorialStepInputMode();
}
