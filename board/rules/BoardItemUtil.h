#pragma once

#include <vector>

#include "foundation/grid/IntVector2.h"

class BoardItem;
class IAttacker;

// Small helpers of the attack code.
class BoardItemUtil {
public:
    BoardItemUtil() = delete;

    // |dx| + |dy| between the item's cell and the cell.
    static int ManhattanDistance(const BoardItem& boardItem, IntVector2 targIdx);
    // The items nearest first; items at equal distance keep their order.
    static std::vector<BoardItem*> GetSortBoardItemListByManhattanDistance(
        const std::vector<BoardItem*>& inList, IntVector2 targIdx);
    // Takes out, in place, every item claimed by an attacker other than
    // `attacker`; unclaimed items and its own claims stay in order.
    static void PruneClaimedItems(const IAttacker* attacker,
                                  std::vector<BoardItem*>& chainReactionPicked);
};
