#pragma once

#include "commands/queue/IJob.h"
#include "foundation/grid/IntVector2.h"

class BoardSpace;
class Diz;
class GameBoard;

// Moves the diz of one cell one step: straight down (through any gaps) or
// diagonally down. Only the model changes here; the scene objects follow in
// MoveItemsToTraveledDownIndices. A diz that finds no free cell comes to rest,
// which is how the cascade loop learns the board has stopped falling.
class DizTravelDownForTargetIndices : public KeloDesignPatterns::Command::IJob {
public:
    enum class MoveType : int { TravelDown = 0, TrickleDown = 1 };

    DizTravelDownForTargetIndices(GameBoard* inGameBoard, IntVector2 inDizIndices)
        : _dizIndices(inDizIndices), _gameBoard(inGameBoard) {}

    // Straight down.
    void Work() override;
    // Down-left, else down-right.
    void WorkViaTrickleDown();
    // True when the diz moved to another cell.
    bool AttemptToTravelViaMoveType(MoveType type);
    // Takes the diz out of its cell, puts it in the new one and marks it as
    // travelling, still to be moved on screen.
    void SetDaviNewIndices(Diz* diz, IntVector2 newIndices);

private:
    // A chain or block tile keeps the diz of the cell where it is.
    bool IsHeldInPlace(const Diz& diz, const BoardSpace& cell) const;

    IntVector2 _dizIndices;
    GameBoard* _gameBoard;
};
