#include "board/rules/cascade/AnchorDizSinkCascade.h"

#include <string>

#include "board/model/BoardItemType.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/EmptyAttacker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "board/rules/cascade/DizSpawnLogicHandler.h"
#include "engine/core/Log.h"

void AnchorDizSinkCascade::Work() {
    if (_gameBoard->HasTravelingDavi())
        return;
    const IntVector2 size = _gameBoard->BoardSize();
    for (int column = 0; column < size.x; ++column) {
        // A column whose lowest playable cell held no anchor holds none until
        // something in the column changes.
        const bool kept = _gameBoard->IsColumnSettled(column, Board::ColumnWalk::Anchor);
#ifdef NDEBUG
        if (kept)
            continue;
#endif
        Diz* diz = LowestDizOf(column);
        if (diz && Sinks(*diz)) {
            if (kept)
                engine::Log::Error(SETTLED_COLUMN_SINKS_MESSAGE + std::to_string(column));
            Sink(*diz, column);
        } else if (!diz || diz->GetBoardItemType() != BoardItemType::AnchorDiz) {
            // An anchor held by a tile is looked at again: what holds it is
            // the tile of the cell the diz names.
            _gameBoard->MarkColumnSettled(column, Board::ColumnWalk::Anchor);
        }
    }
}

Diz* AnchorDizSinkCascade::LowestDizOf(int column) const {
    const int row = _gameBoard->GetLowestPlayableRowForColumn(column);
    if (row < 0 || row >= _gameBoard->BoardSize().y)
        return nullptr;
    return _gameBoard->GetDiz({column, row});
}

bool AnchorDizSinkCascade::Sinks(const Diz& diz) {
    return diz.GetBoardItemType() == BoardItemType::AnchorDiz && !diz.IsBlockedViaTile() &&
           !diz.IsChainedViaTile();
}

void AnchorDizSinkCascade::Sink(Diz& diz, int column) {
    SetDidTrigger(true);
    diz.MarkItemForRemoval();
    AnchorDizSinkAttacker attacker;
    HitBoardItemViaAttacker(_gameBoard, &diz, &attacker, AttackType::Undefined, false,
                            &_gameBoard->RulesHitScratch())
        .Work();
    _gameBoard->SpawnLogicHandler().RecentlySinkedAnchorDizColIdx().insert(column);
}
