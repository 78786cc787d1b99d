/*
 * Picks the merged meteor from the partner's kind and queues its creation in the cell. Both
 * results are fully described by their descriptor, so no later step has to adjust the diz.
 */
#include "board/rules/combos/MeteorPowerUpComboActions.h"

#include <memory>

#include "board/level/DizDescriptor.h"
#include "board/model/DizDirection.h"
#include "board/model/GameBoard.h"
#include "engine/core/BlockPool.h"
#include "presentation/commands/CreateAndRevealBoardItem.h"

MeteorPowerUpComboActions::MeteorPowerUpComboActions(GameBoard* inGameBoard, IntVector2 inOrigin,
                                                     BoardItemType inTypeToCreate)
    : _gameBoard(inGameBoard), _origin(inOrigin), _typeToCreate(inTypeToCreate) {}

void MeteorPowerUpComboActions::WillExecute() {
    GameBoard* board = _gameBoard.Get();
    if (!board)
        return;
    // The kinds are matched exactly: a SuperBlackholeDiz or SuperMeteorDiz partner fits neither
    // branch and the command stays empty.
    if (_typeToCreate == BoardItemType::BlackholeDiz) {
        AddCommand(engine::MakePooled<CreateAndRevealBoardItem>(
            board, _origin, DizDescriptor(BoardItemType::SuperMeteorDiz)));
    } else if (_typeToCreate == BoardItemType::MeteorDiz) {
        DizDescriptor crossMeteor(BoardItemType::MeteorDiz);
        // The direction is set before the descriptor goes to the command, which is what tells this
        // meteor from a plain one.
        crossMeteor.direction = DizDirection::Cross;
        AddCommand(engine::MakePooled<CreateAndRevealBoardItem>(board, _origin, crossMeteor));
    }
    // Any other pair makes nothing.
}
