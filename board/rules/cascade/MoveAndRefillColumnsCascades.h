#pragma once

#include "board/rules/cascade/RestCascadeJob.h"

// The falling step of a cascade pass: every diz moves at most one playable
// cell down, every column that is not full receives one new diz, and (in its
// own call) at most one diz slides one step diagonally.
class MoveAndRefillColumnsCascades : public RestCascadeJob {
public:
    MoveAndRefillColumnsCascades(GameBoard* inGameBoard, RestCascades* inRestCascades)
        : RestCascadeJob(inGameBoard, inRestCascades) {}

    // Gravity of one cell and one new diz per column that is not full.
    void Work() override;
    // The diagonal step.
    void WorkViaTrickleDown();

private:
    // Asks for another pass in which no matches are sought: the board falls.
    void MarkBoardStillFalling();
};
