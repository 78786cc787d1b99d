#pragma once

#include "commands/queue/IJob.h"

class GameBoard;

// Brings the scene objects of every diz that was given a new cell in this pass
// to that cell, in board order (columns from the left, each from the bottom
// up). Each visual stays where it was and queues its fall into the board's
// current Movement phase, to be played once the turn is resolved.
class MoveItemsToTraveledDownIndices : public KeloDesignPatterns::Command::IJob {
public:
    explicit MoveItemsToTraveledDownIndices(GameBoard* inGameBoard) : _gameBoard(inGameBoard) {}

    void Work() override;

private:
    GameBoard* _gameBoard;
};
