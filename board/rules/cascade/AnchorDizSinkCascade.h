#pragma once

#include "board/rules/cascade/RestCascadeJob.h"

// Takes the anchor davi that stand on the lowest playable cell of their column
// off the board (they count toward the anchor goal) and lets the spawn rule
// know an anchor may enter that column again.
class AnchorDizSinkCascade : public RestCascadeJob {
public:
    AnchorDizSinkCascade(GameBoard* inGameBoard, RestCascades* inRestCascades)
        : RestCascadeJob(inGameBoard, inRestCascades) {}

    void Work() override;
};
