#pragma once

#include "home/IGPUType.h"

class GameBoard;

// While a booster is armed, shows what it can act on: every item of the board
// (spaces, davi and tiles) that accepts the booster is highlighted, every other
// one dimmed. Any other input mode puts every visual back.
class GameBoardIgpuActivationVisualiser {
public:
    explicit GameBoardIgpuActivationVisualiser(GameBoard* board) : _board(board) {}

    // Only the claw and the laser gun select targets; other kinds change nothing.
    void VisualiseActivatedBoardItems(IGPUType igpuType) const;
    void StopVisualising() const;

private:
    // The board that owns this visualiser.
    GameBoard* _board;
};
