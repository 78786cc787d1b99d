#include "board/rules/HitBoardItemViaAttacker.h"

#include <algorithm>
#include <string>

#include "board/model/BoardItem.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/IAttacker.h"
#include "board/rules/BoardItemUtil.h"
#include "engine/core/Log.h"
#include "presentation/BIVAnimationPhaseManager.h"

HitBoardItemViaAttacker::HitBoardItemViaAttacker(GameBoard* inGameBoard, BoardItem* inBoardItem,
                                                 IAttacker* inAttacker,
                                                 AttackType inAttackTpeOverride, bool forceKill)
    : _gameBoard(inGameBoard),
      _boardItem(inBoardItem),
      _attacker(inAttacker),
      _forceKill(forceKill) {
    if (inAttackTpeOverride != AttackType::Undefined)
        _attackType = inAttackTpeOverride;
    else if (inAttacker)
        _attackType = inAttacker->GetAttackType();
}

void HitBoardItemViaAttacker::Work() {
    GameBoard* board = _gameBoard.Get();
    BoardItem* item = _boardItem.Get();
    if (!board || !item || !_attacker || !item->OnBoard())
        return;
    item->PerpBoardItemForHit(_attacker);
    auto* diz = dynamic_cast<Diz*>(item);
    if (diz && diz->WillItemBreakOnHit())
        HitChainTargetsOf(*diz);
    if (_attackType == AttackType::PowerUp || _attackType == AttackType::DoubleTap)
        board->PhaseManager().CreateNewAnimationPhaseIfNeeded(
            BoardItemVisualAnimationPhase::PhaseType::RemovalPowerUp);
    item->HitBoardItem(_attackType, _attacker, _forceKill);
}

void HitBoardItemViaAttacker::HitChainTargetsOf(Diz& diz) {
    std::vector<BoardItem*> targets;
    diz.GetBoardItemsToAttackWhenHit(_attackType, targets);
    // Duplicates go, each item's first occurrence stays.
    std::vector<BoardItem*> unique;
    unique.reserve(targets.size());
    for (BoardItem* target : targets) {
        if (target && std::find(unique.begin(), unique.end(), target) == unique.end())
            unique.push_back(target);
    }
    BoardItemUtil::PruneClaimedItems(&diz, unique);
    for (BoardItem* target : unique)
        target->SetHitClaimedByAttacker(&diz);
    std::vector<BoardItem*> ordered =
        BoardItemUtil::GetSortBoardItemListByManhattanDistance(unique, diz.CurrentIndices());
    const auto* attackerItem = dynamic_cast<const BoardItem*>(_attacker);
    if (attackerItem && std::find(ordered.begin(), ordered.end(), attackerItem) != ordered.end()) {
        engine::Log::Error("GAMESTATE When " + attackerItem->Name() + " broke " + diz.Name() +
                           " it tried to attack it back. No tag-backs! Otherwise it'll create an "
                           "infinite loop!");
        return;
    }
    ChainReactionAttack(&diz, ordered);
}

void HitBoardItemViaAttacker::ChainReactionAttack(
    Diz* chainReactionDiz, const std::vector<BoardItem*>& chainReactionPicked) {
    for (BoardItem* item : chainReactionPicked)
        HitBoardItemViaAttacker(_gameBoard.Get(), item, chainReactionDiz, AttackType::Undefined,
                                false)
            .Work();
}
