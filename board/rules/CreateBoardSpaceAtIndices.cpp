/*
 * Builds one space from the stored descriptor when the job runs, gives it its indices and
 * position, and only then hands it to the board in place of the cell's old one. The created space
 * stays null when there is no board or the factory returns nothing.
 */
#include "board/rules/CreateBoardSpaceAtIndices.h"

#include "board/model/BoardItemFactory.h"
#include "board/model/BoardSpace.h"
#include "board/model/GameBoard.h"
#include "engine/core/Transform.h"

CreateBoardSpaceAtIndices::CreateBoardSpaceAtIndices(
    GameBoard* gameBoard, IntVector2 atIndices, const BoardSpaceDescriptor& boardSpaceDescriptor)
    : _gameBoard(gameBoard), _indices(atIndices), _boardSpaceDescriptor(boardSpaceDescriptor) {}

void CreateBoardSpaceAtIndices::Work() {
    GameBoard* board = _gameBoard.Get();
    if (!board)
        return;
    board->GetBoardSpace(_indices);
    BoardSpace* space = board->ItemFactory().CreateBoardSpace(_boardSpaceDescriptor);
    // Leaving here keeps the old space in the cell, since ReplaceSpace has not run yet.
    if (!space)
        return;
    // Spaces never move; the travel flag this sets means nothing to a space.
    space->SetNextIndicesForTravelAndTrickleDown(_indices);
    space->PrepForBoardPlacement();
    space->GetTransform()->SetLocalPosition(
        board->IndicesToLocalPosition(_indices).ToVector3(0.0f));
    board->ReplaceSpace(_indices, space);
    _createdSpace.Reset(space);
}
