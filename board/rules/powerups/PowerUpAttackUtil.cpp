/*
 * Merges attack targets into a chain list in order of first appearance; null items and items
 * already listed are passed over, so one list can be fed from several picks.
 */
#include "board/rules/powerups/PowerUpAttackUtil.h"

#include <algorithm>

#include "board/rules/BoardItemUtil.h"

void PowerUpAttackUtil::AppendUniquely(BoardItem* item, std::vector<BoardItem*>& chainList) {
    if (item && std::find(chainList.begin(), chainList.end(), item) == chainList.end())
        chainList.push_back(item);
}

void PowerUpAttackUtil::AppendUniquely(const std::vector<BoardItem*>& items,
                                       std::vector<BoardItem*>& chainList) {
    for (BoardItem* item : items)
        AppendUniquely(item, chainList);
}

void PowerUpAttackUtil::PruneAndAppend(const IAttacker* attacker, std::vector<BoardItem*>& picked,
                                       std::vector<BoardItem*>& chainList) {
    // Prunes in place, so the caller's `picked` may be shorter afterwards.
    BoardItemUtil::PruneClaimedItems(attacker, picked);
    AppendUniquely(picked, chainList);
}
