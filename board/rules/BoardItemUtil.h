#pragma once

#include <vector>

#include "board/model/DizColor.h"
#include "foundation/grid/IntVector2.h"

class BoardItem;
class GameBoard;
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
    // The same order made in place and without allocating, for the hit routine.
    static void SortBoardItemListByManhattanDistance(std::vector<BoardItem*>& inOutList,
                                                     IntVector2 targIdx);
    // The colour a colour-clearing attack takes when it has none of its own: one
    // drawn at random from the classic diz colours with at least `inMinCount`
    // davi on the board, else the most frequent one (ties to the colour met
    // first in board order), else None. Draws only when a colour qualifies.
    // engine::ArgumentNullException without a board.
    static DizColor GetRandomDizColorToAttack(GameBoard* board, int inMinCount);
    // Takes out, in place, every item claimed by an attacker other than
    // `attacker`; unclaimed items and its own claims stay in order.
    static void PruneClaimedItems(const IAttacker* attacker,
                                  std::vector<BoardItem*>& chainReactionPicked);
};
