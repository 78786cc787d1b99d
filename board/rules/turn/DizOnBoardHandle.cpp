/*
 * Remembers a diz together with its visual and board, and compares all three with the present
 * state on every Get before handing the diz out.
 */
#include "board/rules/turn/DizOnBoardHandle.h"

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "presentation/BoardItemVisual.h"

DizOnBoardHandle::DizOnBoardHandle(Diz* diz)
    : _diz(diz),
      _visual(diz ? diz->Visuals() : nullptr),
      _board(diz ? diz->OnGameBoard() : nullptr) {}

Diz* DizOnBoardHandle::Get() const {
    Diz* diz = _diz.Get();
    GameBoard* board = _board.Get();
    if (!diz || !board || diz->OnGameBoard() != board)
        return nullptr;
    // A recycled diz loses its visual; one handed out again gets another.
    if (diz->Visuals() != _visual.Raw())
        return nullptr;
    // The range test comes first, so GetDiz is asked only about cells of the grid.
    if (!board->IsValidIndices(diz->CurrentIndices()) ||
        board->GetDiz(diz->CurrentIndices()) != diz)
        return nullptr;
    return diz;
}
