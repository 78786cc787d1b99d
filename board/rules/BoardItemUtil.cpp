#include "board/rules/BoardItemUtil.h"

#include <algorithm>
#include <cstdlib>

#include "board/model/BoardItem.h"

int BoardItemUtil::ManhattanDistance(const BoardItem& boardItem, IntVector2 targIdx) {
    const IntVector2 cell = boardItem.CurrentIndices();
    return std::abs(cell.x - targIdx.x) + std::abs(cell.y - targIdx.y);
}

std::vector<BoardItem*> BoardItemUtil::GetSortBoardItemListByManhattanDistance(
    const std::vector<BoardItem*>& inList, IntVector2 targIdx) {
    std::vector<BoardItem*> sorted = inList;
    std::stable_sort(sorted.begin(), sorted.end(), [targIdx](BoardItem* a, BoardItem* b) {
        return ManhattanDistance(*a, targIdx) < ManhattanDistance(*b, targIdx);
    });
    return sorted;
}

void BoardItemUtil::PruneClaimedItems(const IAttacker* attacker,
                                      std::vector<BoardItem*>& chainReactionPicked) {
    std::erase_if(chainReactionPicked, [attacker](const BoardItem* item) {
        const IAttacker* claim = item->HitClaimedByAttacker();
        return claim != nullptr && claim != attacker;
    });
}
