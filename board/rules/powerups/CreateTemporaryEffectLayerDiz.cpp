/*
 * Makes a diz on the effects layer that looks as if it sits in a cell while the grid keeps its own
 * occupant. Work creates and places it, and DizCreated hands it out afterwards, so Work has to run
 * first.
 */
#include "board/rules/powerups/CreateTemporaryEffectLayerDiz.h"

#include "board/model/BoardItemFactory.h"
#include "board/model/BoardLayerController.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

CreateTemporaryEffectLayerDiz::CreateTemporaryEffectLayerDiz(GameBoard* inGameBoard,
                                                             IntVector2 inIndices,
                                                             const DizDescriptor& inDescriptor)
    : _gameBoard(inGameBoard), _indices(inIndices), _descriptor(inDescriptor) {}

void CreateTemporaryEffectLayerDiz::Work() {
    GameBoard* board = _gameBoard.Get();
    if (!board)
        return;
    Diz* diz =
        board->ItemFactory().CreateDiz(_descriptor, BoardLayerController::ItemLayer::Effects);
    if (!diz) {
        // A refusal leaves _dizCreated empty, so a later DizCreated throws.
        engine::Log::Error(REFUSED_MESSAGE + _descriptor.ToString());
        return;
    }
    // The cell is the diz's own, but the grid never learns of it.
    diz->SetCurrentIndices(_indices);
    diz->GetTransform()->SetLocalPosition(board->IndicesToLocalPosition(_indices).ToVector3(0.0f));
    diz->SettledAtNextIndices();
    // Stored only once the diz has its cell and position, so callers get it fully placed.
    _dizCreated.Reset(diz);
}

Diz* CreateTemporaryEffectLayerDiz::DizCreated() const {
    Diz* diz = _dizCreated.Get();
    // Empty before Work and after a refused creation; callers get an exception, never a null.
    if (!diz)
        throw engine::InvalidOperationException(NOT_WORKED_MESSAGE);
    return diz;
}
