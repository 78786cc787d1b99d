#include "board/rules/spreading/RecursiveSpreadSpreadableViaBrokenDavi.h"

#include <cstddef>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/spreading/SpreadableUtil.h"

RecursiveSpreadSpreadableViaBrokenDavi::RecursiveSpreadSpreadableViaBrokenDavi(
    SpreadableType type, GameBoard* inGameBoard, const std::vector<BoardItem*>& inBrokenDavi,
    Diz* attackingDiz)
    : _type(type),
      _gameBoard(inGameBoard),
      _ownBrokenDavi(inBrokenDavi),
      _brokenDavi(&_ownBrokenDavi),
      _attackingDiz(attackingDiz) {}

RecursiveSpreadSpreadableViaBrokenDavi::RecursiveSpreadSpreadableViaBrokenDavi(
    SpreadableType type, GameBoard* inGameBoard, const std::vector<BoardItem*>& inBrokenDavi,
    Diz* attackingDiz, std::vector<BoardItem*>& workList)
    : _type(type), _gameBoard(inGameBoard), _brokenDavi(&workList), _attackingDiz(attackingDiz) {
    if (&workList != &inBrokenDavi)
        workList.assign(inBrokenDavi.begin(), inBrokenDavi.end());
}

void RecursiveSpreadSpreadableViaBrokenDavi::Work() {
    if (!_gameBoard || !SpreadableUtil::HasSpreadableGoal(*_gameBoard))
        return;
    // Every walk that spreads removes at least one diz, so this ends.
    while (SpreadOnce()) {
    }
}

bool RecursiveSpreadSpreadableViaBrokenDavi::SpreadOnce() {
    const BoardItemType replaced = SpreadableUtil::ReplacedSpaceKinds(_type);
    const BoardItemType created = SpreadableUtil::CreatedSpaceKind(_type);
    std::vector<BoardItem*>& davi = *_brokenDavi;
    bool spread = false;
    std::size_t kept = 0;
    // Converted davi are dropped in place; a diz is only ever dropped at the
    // point it is visited, so this walks the same order as a snapshot would,
    // and a cell converted early is a neighbour for the davi after it.
    for (BoardItem* item : davi) {
        auto* diz = dynamic_cast<Diz*>(item);
        bool converted = false;
        if (diz && ::AreTypesCompatible(
                       SpreadableUtil::SpaceKindAt(*_gameBoard, diz->CurrentIndices()), replaced)) {
            SpreadableUtil::SpreadSpreadableViaOrthogonalNeighbors(_type, *_gameBoard, *diz,
                                                                   _attackingDiz);
            converted = SpreadableUtil::SpaceKindAt(*_gameBoard, diz->CurrentIndices()) == created;
        }
        if (converted)
            spread = true;
        else
            davi[kept++] = item;
    }
    davi.resize(kept);
    return spread;
}
