#pragma once

#include "presentation/tutorial/NothingPresentationStrategy.h"

class ITutorialHighlightable;

// A spoken step that points at the HUD control of its category (the goal panel) while
// it lasts; it ends as a Nothing step does. A category without a control highlights
// nothing.
class GoalHudPresentationStrategy : public NothingPresentationStrategy {
public:
    void EnterTutorialStepInputMode() override;
    void ExitTutorialStepInputMode() override;

    ITutorialHighlightable* HighlightedControl() const { return _highlightHUD; }

private:
    ITutorialHighlightable* _highlightHUD = nullptr;
};
