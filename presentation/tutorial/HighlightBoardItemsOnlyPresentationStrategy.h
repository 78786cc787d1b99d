#pragma once

#include "presentation/tutorial/NothingPresentationStrategy.h"

// A spoken step that outlines its cells on the board, without letting the player touch
// any (the tutorial input takes no touch without a block list); it ends as a Nothing
// step does.
class HighlightBoardItemsOnlyPresentationStrategy : public NothingPresentationStrategy {
public:
    void EnterTutorialStepInputMode() override;
    void ExitTutorialStepInputMode() override;
};
