#include "board/rules/cascade/AnchorDizSinkCascade.h"

#include "board/model/BoardItemType.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/EmptyAttacker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "board/rules/cascade/DizSpawnLogicHandler.h"

void AnchorDizSinkCascade::Work() {
    if (_gameBoard->HasTravelingDavi())
        return;
    const IntVector2 size = _gameBoard->BoardSize();
    for (int column = 0; column < size.x; ++column) {
        const int row = _gameBoard->GetLowestPlayableRowForColumn(column);
        if (row < 0 || row >= size.y)
            continue;
        Diz* diz = _gameBoard->GetDiz({column, row});
        if (!diz || diz->GetBoardItemType() != BoardItemType::AnchorDiz ||
            diz->IsBlockedViaTile() || diz->IsChainedViaTile())
            continue;
        SetDidTrigger(true);
        diz->MarkItemForRemoval();
        AnchorDizSinkAttacker attacker;
        HitBoardItemViaAttacker(_gameBoard, diz, &attacker, AttackType::Undefined, false,
                                &_gameBoard->RulesHitScratch())
            .Work();
        _gameBoard->SpawnLogicHandler().RecentlySinkedAnchorDizColIdx().insert(column);
    }
}
