#include "board/model/GameBoardItemPicker.h"

#include "board/model/GameBoard.h"

GameBoardItemPicker::GameBoardItemPicker(GameBoard* inGridGameBoard)
    : _gameBoard(inGridGameBoard) {}

GameBoard* GameBoardItemPicker::Board() const {
    return _gameBoard.Get();
}

bool GameBoardItemPicker::MatchBreakable(const BoardItem& item, BoardItemType breakableType,
                                         DizColor color) {
    if (!AreTypesCompatible(item.GetBoardItemType(), breakableType))
        return false;
    return color == DizColor::ALL_COLORS || AreDizColorsCompatible(color, item.GetDizColor());
}

BoardSpace* GameBoardItemPicker::SpaceAt(IntVector2 indices) const {
    const GameBoard* board = _gameBoard.Get();
    return board ? board->FindBoardSpace(indices) : nullptr;
}

IntVector2 GameBoardItemPicker::Size() const {
    const GameBoard* board = _gameBoard.Get();
    return board && board->GetBoardSpaceAsTwoDimensionalArray() ? board->BoardSize()
                                                                : IntVector2::zero;
}

void GameBoardItemPicker::AddBreakables(std::vector<BoardItem*>& outList, IntVector2 centreIndices,
                                        SquareGridNeighborDirection dir,
                                        BoardItemType inBreakableTypes, DizColor color,
                                        const MatchBoardItemDelegate& additionalCheck) const {
    ForeachIndicesInDirection(centreIndices, dir, [&](IntVector2 cell) {
        BoardSpace* space = SpaceAt(cell);
        if (!space)
            return;
        ForeachItemOfSpace(*space, [&](BoardItem& item) {
            if (MatchBreakable(item, inBreakableTypes, color) &&
                (!additionalCheck || additionalCheck(item)))
                outList.push_back(&item);
        });
    });
}
