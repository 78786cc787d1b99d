#pragma once

#include <memory>

#include "board/level/TutorialMove.h"

class TutorialPresentationStrategy;

// The presentation of a step of the given highlight category, a new object per step; a
// value outside the enumeration shows the step as Nothing.
std::unique_ptr<TutorialPresentationStrategy> MakeTutorialPresentationStrategy(
    TutorialMove::HighlightCategory category);
