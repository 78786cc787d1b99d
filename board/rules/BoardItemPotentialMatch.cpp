/*
 * Tests whether a possible move stays inside a given set of cells by a linear search for each cell
 * it touches.
 */
#include "board/rules/BoardItemPotentialMatch.h"

#include <algorithm>

namespace {

bool Contains(std::span<const IntVector2> cells, IntVector2 cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace

bool BoardItemPotentialMatch::AreAllItemsWithinIdxs(
    std::span<const IntVector2> idxWhiteList) const {
    for (const IntVector2 cell : indicesReadyToMatch) {
        if (!Contains(idxWhiteList, cell))
            return false;
    }
    if (indicesCompletingMatch && !Contains(idxWhiteList, *indicesCompletingMatch))
        return false;
    // An absent optional cell passes, so a move without cells fits even an empty list.
    return !indicesBlockingMatch || Contains(idxWhiteList, *indicesBlockingMatch);
}
