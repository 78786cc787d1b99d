#pragma once

#include "engine/core/Event.h"
#include "presentation/tutorial/TutorialPresentationStrategy.h"

class ITutorialHighlightable;
class ITutorialLockable;

// A step that points at a booster button: the button of the step's category is
// highlighted and unlocked (the rest of the HUD stays locked by the tutorial mode), and
// the step ends when a tutorial control is clicked. The button stays unlocked after
// the step, so the click that ended it also arms the booster.
class IgpuPresentationStrategy : public TutorialPresentationStrategy {
public:
    IgpuPresentationStrategy();
    ~IgpuPresentationStrategy() override;

    void EnterTutorialStepInputMode() override;
    void ExitTutorialStepInputMode() override;
    // Listens for the click on the gateway.
    void PrepareForExit() override;

    ITutorialHighlightable* HighlightedControl() const { return _highlightIgpuButton; }
    ITutorialLockable* UnlockedControl() const { return _lockableIgpuButton; }

private:
    void OnIgpuClicked(ITutorialLockable* lockable);
    void StopListening();

    ITutorialHighlightable* _highlightIgpuButton = nullptr;
    ITutorialLockable* _lockableIgpuButton = nullptr;
    engine::EventHandle _clickedHandle = 0;
};
