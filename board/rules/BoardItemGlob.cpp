/*
 * Holds a group of board items and works out its bounding box and local grid on first demand. The
 * getters trigger the fill they need, and two flags keep it from running again until Reset. The
 * member list must therefore be complete before the first read, since adding through MutableItems
 * does not clear the flags.
 */
#include "board/rules/BoardItemGlob.h"

#include <algorithm>
#include <utility>

#include "board/model/BoardItem.h"
#include "board/model/Diz.h"

BoardItemGlob::BoardItemGlob(Diz* inOriginDiz, std::vector<BoardItem*> inItemsForGlob)
    : _originItem(inOriginDiz), _itemsWithinGlob(std::move(inItemsForGlob)) {}

// The bounds return to their extremes along with the flags; WidenTo only widens, so leftovers from
// the last glob would enlarge the next box.
void BoardItemGlob::Reset(Diz* inOriginDiz) {
    _originItem = inOriginDiz;
    _itemsWithinGlob.clear();
    _globGrid_.clear();
    _hasGlobGrid = false;
    _hasGlobSize = false;
    _globSize_ = {0, 0};
    _lowestCol_ = std::numeric_limits<int>::max();
    _highestCol_ = std::numeric_limits<int>::min();
    _lowestRow_ = std::numeric_limits<int>::max();
    _highestRow_ = std::numeric_limits<int>::min();
}

void BoardItemGlob::WidenTo(IntVector2 cell) const {
    _lowestCol_ = std::min(_lowestCol_, cell.x);
    _highestCol_ = std::max(_highestCol_, cell.x);
    _lowestRow_ = std::min(_lowestRow_, cell.y);
    _highestRow_ = std::max(_highestRow_, cell.y);
}

void BoardItemGlob::CalculateGlobSize() const {
    if (_hasGlobSize)
        return;
    _hasGlobSize = true;
    for (const BoardItem* item : _itemsWithinGlob)
        WidenTo(item->CurrentIndices());
    // Columns 2 to 4 and rows 5 to 5 give (3, 1). An empty glob is given (0, 0) explicitly, as its
    // bounds are still at their extremes.
    _globSize_ = _itemsWithinGlob.empty()
                     ? IntVector2{0, 0}
                     : IntVector2{_highestCol_ - _lowestCol_ + 1, _highestRow_ - _lowestRow_ + 1};
}

// The box has to be known first, since it sets both the grid's size and its corner. Members must
// not move between the two fills, or their cells could fall outside the box.
void BoardItemGlob::CreateGlobGrid() const {
    if (_hasGlobGrid)
        return;
    CalculateGlobSize();
    _hasGlobGrid = true;
    _globGrid_.assign(
        static_cast<std::size_t>(_globSize_.x) * static_cast<std::size_t>(_globSize_.y), nullptr);
    for (BoardItem* item : _itemsWithinGlob) {
        const IntVector2 cell = item->CurrentIndices();
        const int x = cell.x - _lowestCol_;
        const int y = cell.y - _lowestRow_;
        // In a box 3 high whose lowest cell is (2, 5), a member at (3, 7) becomes local (1, 2) and
        // lands at 1 * 3 + 2 = 5.
        _globGrid_[static_cast<std::size_t>(x * _globSize_.y + y)] = item;
    }
}

IntVector2 BoardItemGlob::GlobSize() const {
    CalculateGlobSize();
    return _globSize_;
}

BoardItem* BoardItemGlob::GlobGridAt(int x, int y) const {
    CreateGlobGrid();
    if (x < 0 || y < 0 || x >= _globSize_.x || y >= _globSize_.y)
        return nullptr;
    return _globGrid_[static_cast<std::size_t>(x * _globSize_.y + y)];
}

// For an empty glob this is the largest int, and HighestCol the smallest, so check for members
// before using the bounds.
int BoardItemGlob::LowestCol() const {
    CalculateGlobSize();
    return _lowestCol_;
}

int BoardItemGlob::HighestCol() const {
    CalculateGlobSize();
    return _highestCol_;
}

int BoardItemGlob::LowestRow() const {
    CalculateGlobSize();
    return _lowestRow_;
}

int BoardItemGlob::HighestRow() const {
    CalculateGlobSize();
    return _highestRow_;
}
