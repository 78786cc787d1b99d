/*
 * Fills an airplane's target pool by walking down the column below the anchor, and adds nothing
 * while the anchor serves no open goal or a tile chains or blocks it.
 */
#include "board/model/AnchorDiz.h"

#include "board/model/GameBoard.h"

void AnchorDiz::AirplaneTargetCandidates(const AirplaneDiz*, TargetPool& outBoardItemPool) {
    GameBoard* gameBoard = OnGameBoard();
    if (!gameBoard || !WillItemContributeToGoalWhenCleared() || IsChainedViaTile() ||
        IsBlockedViaTile())
        return;
    const IntVector2 cell = CurrentIndices();
    if (cell.x < 0 || cell.x >= gameBoard->BoardSize().x)
        return;
    const int lowestRow = gameBoard->GetLowestPlayableRowForColumn(cell.x);
    // An anchor at row 5 over a lowest playable row of 1 offers rows 4, 3, 2 and 1; empty cells
    // are skipped and do not end the walk.
    for (int y = cell.y - 1; y >= lowestRow && y >= 0; --y) {
        if (!gameBoard->IsValidIndices({cell.x, y}))
            continue;
        Diz* below = gameBoard->GetDiz({cell.x, y});
        if (below && ::AreTypesCompatible(below->GetBoardItemType(), BoardItemType::ALL_BREAKABLES))
            outBoardItemPool.insert(below);
    }
}
