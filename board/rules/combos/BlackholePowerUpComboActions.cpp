/*
 * Queues one super blackhole for the cell when the command starts. The pair's kinds need no check
 * here, since ChooseComboAction picks this command only for two BlackholeDiz.
 */
#include "board/rules/combos/BlackholePowerUpComboActions.h"

#include <memory>

#include "board/level/DizDescriptor.h"
#include "board/model/GameBoard.h"
#include "engine/core/BlockPool.h"
#include "presentation/commands/CreateAndRevealBoardItem.h"

BlackholePowerUpComboActions::BlackholePowerUpComboActions(GameBoard* inGameBoard,
                                                           IntVector2 inOrigin)
    : _gameBoard(inGameBoard), _origin(inOrigin) {}

void BlackholePowerUpComboActions::WillExecute() {
    // With the board gone the command stays empty.
    if (GameBoard* board = _gameBoard.Get())
        AddCommand(engine::MakePooled<CreateAndRevealBoardItem>(
            board, _origin, DizDescriptor(BoardItemType::SuperBlackholeDiz)));
}
