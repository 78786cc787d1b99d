/*
 * Creates a diz through the board's item factory, enters it in the grid and then places it, either
 * at rest or above its cell. Work runs the static method and keeps the result; the same method can
 * be called directly, without a job.
 */
#include "board/rules/CreateDizAtIndices.h"

#include "board/model/BoardItemFactory.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "presentation/BoardItemVisual.h"

CreateDizAtIndices::CreateDizAtIndices(GameBoard* targGameBoard, IntVector2 inTargetIndices,
                                       const DizDescriptor& inDizDescriptor,
                                       bool inPlacingOffScreen)
    : _gameBoard(targGameBoard),
      _targetIndices(inTargetIndices),
      _dizDescriptor(inDizDescriptor),
      _isPlacingOffScreen(inPlacingOffScreen) {}

void CreateDizAtIndices::Work() {
    _dizToCreate.Reset(GetDizAndPlaceOnGameBoard(_gameBoard.Get(), _dizDescriptor, _targetIndices,
                                                 _isPlacingOffScreen));
}

Diz* CreateDizAtIndices::GetDizAndPlaceOnGameBoard(GameBoard* board,
                                                   const DizDescriptor& descriptor,
                                                   IntVector2 indices, bool isPlacingOffscreen) {
    if (!board)
        return nullptr;
    // The cell is checked before anything is taken from a pool.
    board->GetBoardSpace(indices);
    Diz* diz = board->ItemFactory().CreateDiz(descriptor, BoardLayerController::ItemLayer::Davi);
    // A refusal is logged with the descriptor's text and leaves the cell's diz alone, because
    // AddDiz comes later.
    if (!diz) {
        engine::Log::Error(REFUSED_MESSAGE + descriptor.ToString());
        return nullptr;
    }
    board->AddDiz(indices, diz);
    if (isPlacingOffscreen)
        diz->SetNextIndicesForTravelAndTrickleDown(indices);
    else
        diz->SetCurrentIndices(indices);
    const engine::Vector2 cell = board->IndicesToLocalPosition(indices);
    if (isPlacingOffscreen) {
        // For a cell at local y 2 the diz starts at y 9. It keeps the cell's x, so its way down is
        // straight.
        diz->GetTransform()->SetLocalPosition({cell.x, cell.y + OFF_SCREEN_POSITION, 0.0f});
        if (BoardItemVisual* visual = diz->Visuals())
            visual->GetTransform()->SetLocalScale(engine::Vector3::Zero());
    } else {
        diz->GetTransform()->SetLocalPosition(cell.ToVector3(0.0f));
        // Only a diz at rest is reported settled; one placed off screen still has its travel
        // ahead.
        diz->SettledAtNextIndices();
    }
    return diz;
}
