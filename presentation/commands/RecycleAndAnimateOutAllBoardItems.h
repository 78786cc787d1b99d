#pragma once

#include "commands/core/ParallelCommand.h"
#include "engine/core/Ref.h"

class GameBoard;

// Clears a whole board: every diz and tile shrinks away row by row from the
// bottom (tiles a moment after their row's davi), then every board item goes
// back to its pool. Without animation the items go back at once. The children
// are built when the command runs, from the board as it is then.
class RecycleAndAnimateOutAllBoardItems : public KeloDesignPatterns::Command::ParallelCommand {
public:
    static constexpr float SHRINK_DURATION = 0.35f;
    static constexpr float DELAY_PER_ROW = 0.05f;
    static constexpr float TILE_DELAY_AFTER_DIZ = 0.25f;

    RecycleAndAnimateOutAllBoardItems(GameBoard* inGameBoard, bool inWithAnimation);

protected:
    void WillExecute() override;

private:
    engine::Ref<GameBoard> _gameBoard;
    bool _isAnimating;
};
