#pragma once

#include "engine/core/Event.h"
#include "presentation/tutorial/TutorialPresentationStrategy.h"

class BoardItem;

// The step after a booster was armed: the HUD is locked while the booster's own
// selection mode goes on (the input mode is left alone, and no overlay dims the board).
// When the booster picks its target the window goes out; once the booster's turn has
// completed and the board is still, the step exits.
class IgpuActivatedPresentationStrategy : public TutorialPresentationStrategy {
public:
    IgpuActivatedPresentationStrategy();
    ~IgpuActivatedPresentationStrategy() override;

    // No overlay.
    void AnimateExtrasIn() override {}
    // Locks every tutorial control; the input mode stays.
    void EnterTutorialStepInputMode() override;
    // Listens for the booster's target on the gateway.
    void PrepareForExit() override;

private:
    void OnBoardItemClicked(BoardItem* boardItem);
    void OnTurnCompleted();
    void StopListening();

    engine::EventHandle _boardItemClickedHandle = 0;
};
