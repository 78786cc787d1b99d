/*
 * Outlines the step's cells for as long as a spoken step lasts; the tap or the timer inherited
 * from the base ends it and calls the exit below.
 */
#include "presentation/tutorial/HighlightBoardItemsOnlyPresentationStrategy.h"

#include "presentation/hints/GameBoardHintsVisualiser.h"

void HighlightBoardItemsOnlyPresentationStrategy::EnterTutorialStepInputMode() {
    SetInputMode(GameInputMode::TutorialMode);
    if (GameBoardHintsVisualiser* hints = HintsVisualiser())
        hints->VisualiseListOfIndices(_move.highLightIndices);
}

// The outline is stopped here because the base exit only changes the input mode.
void HighlightBoardItemsOnlyPresentationStrategy::ExitTutorialStepInputMode() {
    if (GameBoardHintsVisualiser* hints = HintsVisualiser())
        hints->StopVisualising();
    NothingPresentationStrategy::ExitTutorialStepInputMode();
}
