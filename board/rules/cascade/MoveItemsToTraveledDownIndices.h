#pragma once

#include "board/model/Board.h"
#include "commands/queue/IJob.h"
#include "foundation/grid/IntVector2.h"

class Diz;
class GameBoard;

// Brings the scene objects of every diz that was given a new cell in this pass
// to that cell, in board order (columns from the left, each from the bottom
// up). Each visual stays where it was and queues its fall into the board's
// current Movement phase, to be played once the turn is resolved.
class MoveItemsToTraveledDownIndices : public KeloDesignPatterns::Command::IJob {
public:
    // Debug builds look into each column the walk skipped as settled.
    static constexpr const char* SETTLED_COLUMN_MOVES_MESSAGE =
        "A column kept as settled has a diz still to move: column ";

    explicit MoveItemsToTraveledDownIndices(GameBoard* inGameBoard) : _gameBoard(inGameBoard) {}

    void Work() override;

private:
    // Moves the column's davi; true when none is left to move and each
    // is in the cell it names.
    bool MoveInColumn(const Board::SpaceGrid& grid, IntVector2 size, int x);
    static bool FindDizToMove(const Board::SpaceGrid& grid, IntVector2 size, int x);
    static Diz* DizIn(const Board::SpaceGrid& grid, int x, int y);

    GameBoard* _gameBoard;
};
