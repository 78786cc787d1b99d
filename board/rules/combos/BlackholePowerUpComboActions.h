/*
 * Declares the one combo command that takes no partner kind: its result is fixed, so the board and
 * the cell are enough.
 */
#pragma once

#include "commands/core/SerialCommand.h"
#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"

class GameBoard;

// Two blackholes merged: a super blackhole.
class BlackholePowerUpComboActions : public KeloDesignPatterns::Command::SerialCommand {
public:
    BlackholePowerUpComboActions(GameBoard* inGameBoard, IntVector2 inOrigin);

protected:
    void WillExecute() override;

private:
    engine::Ref<GameBoard> _gameBoard;
    IntVector2 _origin;
};
