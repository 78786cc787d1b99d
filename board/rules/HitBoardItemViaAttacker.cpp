/*
 * Applies one hit to a board item, resolving first the chain reaction it sets off. Work tells the
 * item of the hit, and when the item is a diz about to break, its targets are gathered, claimed
 * and sorted, and a new hit is run to its end on each. Control thus recurses through Work before
 * the outer item takes its own hit. The nested hits share one HitScratch, whose levels are leased
 * and released in stack order.
 */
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

HitScratch::Lease::Lease(HitScratch& scratch) : _scratch(scratch), _lists(scratch.Acquire()) {}

HitScratch::Lease::~Lease() {
    _scratch.Release();
}

HitScratch::Lists& HitScratch::Acquire() {
    // Equal only when every level is leased: with two made and one in use, index 1 is reused; with
    // both in use, a third is added.
    if (_inUse == _levels.size())
        _levels.push_back(std::make_unique<Lists>());
    Lists& lists = *_levels[_inUse++];
    lists.collected.clear();
    lists.targets.clear();
    lists.work.clear();
    return lists;
}

void HitScratch::Release() {
    // Frees the topmost level, so leases must end in the reverse of the order they began.
    --_inUse;
}

HitBoardItemViaAttacker::HitBoardItemViaAttacker(GameBoard* inGameBoard, BoardItem* inBoardItem,
                                                 IAttacker* inAttacker,
                                                 AttackType inAttackTpeOverride, bool forceKill,
                                                 HitScratch* scratch)
    : _gameBoard(inGameBoard),
      _boardItem(inBoardItem),
      _attacker(inAttacker),
      _forceKill(forceKill),
      _scratch(scratch) {
    // With no override and a null attacker the type stays None, and Work then returns early.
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
    Diz* diz = item->AsDiz();
    if (diz && diz->WillItemBreakOnHit())
        HitChainTargetsOf(*diz);
    if (_attackType == AttackType::PowerUp || _attackType == AttackType::DoubleTap)
        board->PhaseManager().CreateNewAnimationPhaseIfNeeded(
            BoardItemVisualAnimationPhase::PhaseType::RemovalPowerUp);
    item->HitBoardItem(_attackType, _attacker, _forceKill);
}

void HitBoardItemViaAttacker::HitChainTargetsOf(Diz& diz) {
    // This level's lists stay leased while the targets' own chains run on
    // deeper levels, so walking them below is safe.
    const HitScratch::Lease lease(Scratch());
    HitScratch::Lists& lists = lease.Get();
    diz.GetBoardItemsToAttackWhenHit(_attackType, lists.collected);
    // Duplicates go, each item's first occurrence stays.
    std::vector<BoardItem*>& targets = lists.targets;
    // Null entries are dropped too: A, null, B, A leaves A, B.
    for (BoardItem* target : lists.collected) {
        if (target && std::find(targets.begin(), targets.end(), target) == targets.end())
            targets.push_back(target);
    }
    // Pruning comes before claiming, so that it judges the list by claims made earlier and not by
    // those set just below.
    BoardItemUtil::PruneClaimedItems(&diz, targets);
    for (BoardItem* target : targets)
        target->SetHitClaimedByAttacker(&diz);
    BoardItemUtil::SortBoardItemListByManhattanDistance(targets, diz.CurrentIndices());
    const BoardItem* attackerItem = _attacker->AsBoardItem();
    if (attackerItem && std::find(targets.begin(), targets.end(), attackerItem) != targets.end()) {
        engine::Log::Error("GAMESTATE When " + attackerItem->Name() + " broke " + diz.Name() +
                           " it tried to attack it back. No tag-backs! Otherwise it'll create an "
                           "infinite loop!");
        // Gives up the whole list, not just the attacker; Work still goes on to hit the diz.
        return;
    }
    ChainReactionAttack(&diz, targets);
}

void HitBoardItemViaAttacker::ChainReactionAttack(
    Diz* chainReactionDiz, const std::vector<BoardItem*>& chainReactionPicked) {
    HitScratch& scratch = Scratch();
    // Undefined makes each nested hit take the diz's own attack type, and the outer hit's
    // force-kill is not passed on.
    for (BoardItem* item : chainReactionPicked)
        HitBoardItemViaAttacker(_gameBoard.Get(), item, chainReactionDiz, AttackType::Undefined,
                                false, &scratch)
            .Work();
}
