#pragma once

#include "board/model/Board.h"
#include "board/rules/cascade/RestCascadeJob.h"
#include "foundation/grid/IntVector2.h"

// The falling step of a cascade pass: every diz moves at most one playable
// cell down, every column that is not full receives one new diz, and (in its
// own call) at most one diz slides one step diagonally.
class MoveAndRefillColumnsCascades : public RestCascadeJob {
public:
    // Debug builds look into each column the fall skipped as settled.
    static constexpr const char* SETTLED_COLUMN_MOVES_MESSAGE =
        "A column kept as settled has a diz that would fall: column ";
    // Debug builds look into each column kept as full.
    static constexpr const char* FULL_COLUMN_TAKES_MESSAGE =
        "A column kept as full has room for a new diz: column ";

    MoveAndRefillColumnsCascades(GameBoard* inGameBoard, RestCascades* inRestCascades)
        : RestCascadeJob(inGameBoard, inRestCascades) {}

    // Gravity of one cell and one new diz per column that is not full.
    void Work() override;
    // The diagonal step.
    void WorkViaTrickleDown();

private:
    // Lets every diz of the column that may fall take its step; true when
    // every diz surely stayed (nothing was tried, nothing changed).
    bool FallInColumn(const Board::SpaceGrid& grid, IntVector2 size, int x);
    // One new diz for the column unless it is full.
    void RefillColumn(int x);
    // A skipped column whose davi would not all stay is named, then fallen.
    void CheckSettledColumn(const Board::SpaceGrid& grid, IntVector2 size, int x);
    // Asks for another pass in which no matches are sought: the board falls.
    void MarkBoardStillFalling();
};
