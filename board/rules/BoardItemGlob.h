#pragma once

#include <limits>
#include <vector>

#include "foundation/grid/IntVector2.h"

class BoardItem;
class Diz;

// One four-connected group of matchable classic davi of one colour: its members
// in search order (the origin first), their bounding box and a local grid of
// the box in which cells that are not members hold null. Box and grid reflect
// the members' cells at their first read and are kept.
//
// A glob is reused by the search that owns it: Reset keeps the capacity of its
// lists, so searching a board again allocates nothing once warm.
class BoardItemGlob {
public:
    BoardItemGlob() = default;
    // Takes the list over.
    BoardItemGlob(Diz* inOriginDiz, std::vector<BoardItem*> inItemsForGlob);

    BoardItem* OriginItem() const { return _originItem; }
    const std::vector<BoardItem*>& ItemsWithinGlob() const { return _itemsWithinGlob; }

    // (highest column - lowest column + 1, highest row - lowest row + 1).
    IntVector2 GlobSize() const;
    // The member at (x, y) of the box, counted from its lower left cell; null for
    // a hole and for a cell outside the box.
    BoardItem* GlobGridAt(int x, int y) const;

    int LowestCol() const;
    int HighestCol() const;
    int LowestRow() const;
    int HighestRow() const;

    // The fills behind GlobSize and GlobGridAt; each runs once per glob.
    void CalculateGlobSize() const;
    void CreateGlobGrid() const;

    // For the owning search: empties the glob for a new origin.
    void Reset(Diz* inOriginDiz);
    std::vector<BoardItem*>& MutableItems() { return _itemsWithinGlob; }

private:
    // The box only ever widens.
    void WidenTo(IntVector2 cell) const;

    BoardItem* _originItem = nullptr;
    std::vector<BoardItem*> _itemsWithinGlob;
    // Column-major like the board: cell (x, y) at x * height + y.
    mutable std::vector<BoardItem*> _globGrid_;
    mutable bool _hasGlobGrid = false;
    mutable bool _hasGlobSize = false;
    mutable IntVector2 _globSize_{0, 0};
    // Start beyond any cell so the first member sets the box, whatever the
    // board's size.
    mutable int _lowestCol_ = std::numeric_limits<int>::max();
    mutable int _highestCol_ = std::numeric_limits<int>::min();
    mutable int _lowestRow_ = std::numeric_limits<int>::max();
    mutable int _highestRow_ = std::numeric_limits<int>::min();
};
