/*
 * Queues the creation of the merged discoball, then a step that sets what it attacks or creates.
 * As in the airplane combo, that setting needs the finished diz, so the step runs second and looks
 * it up by cell.
 */
#include "board/rules/combos/DiscoballPowerUpComboActions.h"

#include <memory>

#include "board/level/DizDescriptor.h"
#include "board/model/DiscoballDiz.h"
#include "board/model/GameBoard.h"
#include "board/model/SuperDiscoballDiz.h"
#include "engine/core/BlockPool.h"
#include "presentation/commands/CreateAndRevealBoardItem.h"

DiscoballPowerUpComboActions::DiscoballPowerUpComboActions(GameBoard* inGameBoard,
                                                           IntVector2 inOrigin,
                                                           BoardItemType inTypeToCreate)
    : _gameBoard(inGameBoard), _origin(inOrigin), _typeToCreate(inTypeToCreate) {}

void DiscoballPowerUpComboActions::WillExecute() {
    GameBoard* board = _gameBoard.Get();
    if (!board)
        return;
    // Only a plain DiscoballDiz partner counts as the second discoball. A MeteorDiz gives a super
    // discoball with typeToCreate MeteorDiz, and a SuperDiscoballDiz partner also takes that path.
    const bool twoDiscoballs = _typeToCreate == BoardItemType::DiscoballDiz;
    DizDescriptor descriptor(twoDiscoballs ? BoardItemType::DiscoballDiz
                                           : BoardItemType::SuperDiscoballDiz);
    descriptor.SetUsesBasicColors(true);
    descriptor.SetUsesRandomColors(true);
    AddCommand(engine::MakePooled<CreateAndRevealBoardItem>(board, _origin, descriptor));
    // Looked up again when it runs, and only the kind this combo made there is
    // changed.
    AddAction([board = _gameBoard, origin = _origin, type = _typeToCreate, twoDiscoballs] {
        GameBoard* onBoard = board.Get();
        Diz* created = onBoard ? onBoard->GetDiz(origin) : nullptr;
        // The cell may be empty by now, or the board gone; the setting is then dropped.
        if (!created)
            return;
        if (twoDiscoballs) {
            auto* discoball = dynamic_cast<DiscoballDiz*>(created);
            // The kind is compared too, since the cast alone would let a derived class through.
            if (discoball && created->GetBoardItemType() == BoardItemType::DiscoballDiz)
                discoball->colorToAttack = DizColor::ALL_COLORS;
        } else if (auto* super = dynamic_cast<SuperDiscoballDiz*>(created)) {
            super->typeToCreate = type;
        }
    });
}
