#pragma once

#include "presentation/tutorial/PotentialMatchPresentationStrategy.h"

// A step that asks for a double tap: it outlines the step's cells, lets the player
// touch, swap and double tap only on them, and ends as a potential-match step does,
// once the turn that follows has completed.
//
// Cells where nothing can be played (no diz that answers a double tap, no match within
// them) are reported and the step ends as a spoken step, as with a potential match.
class DoubleTapSingleCellPresentationStrategy : public PotentialMatchPresentationStrategy {
public:
    void EnterTutorialStepInputMode() override;
    void ExitTutorialStepInputMode() override;

private:
    // Some listed cell holds a diz that a double tap sets off, or the listed cells hold
    // a match.
    bool CanBePlayed() const;
};
