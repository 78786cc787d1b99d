/*
 * Runs one HitBlackholeAttack per call, giving it the blackhole, its game board and the caller's
 * list.
 */
#include "board/model/BlackholeDiz.h"

#include "board/rules/powerups/HitBlackholeAttack.h"

void BlackholeDiz::CollectBonusBoardItemsToAttackWhenHit(
    AttackType, std::vector<BoardItem*>& outItemsToAttackList) {
    HitBlackholeAttack(OnGameBoard(), this, outItemsToAttackList).Work();
}
