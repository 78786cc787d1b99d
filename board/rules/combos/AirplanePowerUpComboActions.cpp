/*
 * Queues the creation of the merged airplane and, for a plain one, a second step that tells it
 * which power-up to carry. The kind can only be set once the diz exists, so that step is added
 * after the creation and finds the plane through its cell.
 */
#include "board/rules/combos/AirplanePowerUpComboActions.h"

#include <memory>

#include "board/level/DizDescriptor.h"
#include "board/model/AirplaneDiz.h"
#include "board/model/GameBoard.h"
#include "engine/core/BlockPool.h"
#include "presentation/commands/CreateAndRevealBoardItem.h"

AirplanePowerUpComboActions::AirplanePowerUpComboActions(GameBoard* inGameBoard,
                                                         IntVector2 inOrigin,
                                                         BoardItemType inTypeToCreate)
    : _gameBoard(inGameBoard), _origin(inOrigin), _typeToCreate(inTypeToCreate) {}

void AirplanePowerUpComboActions::WillExecute() {
    GameBoard* board = _gameBoard.Get();
    if (!board)
        return;
    if (_typeToCreate == BoardItemType::AirplaneDiz) {
        AddCommand(engine::MakePooled<CreateAndRevealBoardItem>(
            board, _origin, DizDescriptor(BoardItemType::SuperAirplaneDiz)));
        // A super airplane carries no other kind, so no second step is queued.
        return;
    }
    AddCommand(engine::MakePooled<CreateAndRevealBoardItem>(
        board, _origin, DizDescriptor(BoardItemType::AirplaneDiz)));
    // Looked up again when it runs: only the airplane this combo put there.
    AddAction([board = _gameBoard, origin = _origin, type = _typeToCreate] {
        GameBoard* onBoard = board.Get();
        auto* plane = onBoard ? dynamic_cast<AirplaneDiz*>(onBoard->GetDiz(origin)) : nullptr;
        // The cast would also accept a class derived from AirplaneDiz, so the kind is compared as
        // well.
        if (plane && plane->GetBoardItemType() == BoardItemType::AirplaneDiz)
            plane->SetTypeOfPlane(type);
    });
}
