/*
 * Spreads one type into a single broken diz's cell through the neighbour rule, passing no
 * attacker, so the diz itself stands in.
 */
#include "board/rules/spreading/SpreadSpreadableViaBrokenDiz.h"

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/spreading/SpreadableUtil.h"

void SpreadSpreadableViaBrokenDiz::Work() {
    if (!_gameBoard || !_diz || !SpreadableUtil::HasSpreadableGoal(*_gameBoard))
        return;
    if (SpreadableUtil::IsBrokenDizSpreadable(_type, *_gameBoard, *_diz))
        SpreadableUtil::SpreadSpreadableViaOrthogonalNeighbors(_type, *_gameBoard, *_diz, nullptr);
}
