#pragma once

#include <optional>
#include <span>
#include <vector>

#include "foundation/grid/IntVector2.h"

class BoardItemMatchShape;

// One move the player could make and what it would achieve: either a swap that
// sets a power-up off, or a one-cell move of a diz that completes a match
// shape. Cells are the davi' cells as they would stand after the move.
class BoardItemPotentialMatch {
public:
    BoardItemPotentialMatch() = default;

    // Every cell of the move lies in the list: the cells that would take part
    // and the moving and displaced cells when there are any. The power-up cells
    // are among those already, so they are not looked at on their own.
    bool AreAllItemsWithinIdxs(std::span<const IntVector2> idxWhiteList) const;

    bool IsPowerUpSwap() const { return firstPowerUpIndices.has_value(); }

    friend bool operator==(const BoardItemPotentialMatch&,
                           const BoardItemPotentialMatch&) = default;

    // The cells of the davi that would take part; for a power-up swap the
    // power-up's cell and its partner's.
    std::vector<IntVector2> indicesReadyToMatch;
    // The diz that moves (for a power-up swap, the power-up).
    std::optional<IntVector2> indicesCompletingMatch;
    // The diz it changes places with; none for a swap of two power-ups.
    std::optional<IntVector2> indicesBlockingMatch;
    // The shape the move completes; null for power-up swaps. Owned by the
    // shape table, which outlives every search.
    const BoardItemMatchShape* potentialMatchShape = nullptr;
    std::optional<IntVector2> firstPowerUpIndices;
    // The partner's cell when the partner is a power-up too.
    std::optional<IntVector2> secondPowerUpIndices;
};
