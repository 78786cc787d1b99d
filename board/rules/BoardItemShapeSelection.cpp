/*
 * Derives the board form of an area selection, its mask and its origin while constructing, so the
 * getters only hand out stored results.
 */
#include "board/rules/BoardItemShapeSelection.h"

#include <utility>

#include "foundation/grid/TwoDArrayUtil.h"

BoardItemShapeSelection::BoardItemShapeSelection() : _shapeArray(3, 3, SelectionType::NotSelected) {
    Compute();
}

BoardItemShapeSelection::BoardItemShapeSelection(ShapeSelectionID id,
                                                 Array2D<SelectionType> shapeArray)
    : _shapeID(id), _shapeArray(std::move(shapeArray)) {
    Compute();
}

void BoardItemShapeSelection::Compute() {
    _flipped = TwoDArrayUtil::FlipVertically(_shapeArray);
    const int columns = _flipped.Length0();
    const int rows = _flipped.Length1();
    _mask = Array2D<bool>(columns, rows);
    _originCount = 0;
    _origin = {0, rows - 1};
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const SelectionType cell = _flipped.At(x, y);
            _mask.At(x, y) = cell != SelectionType::NotSelected;
            // The post-increment tests the old count, so only the first origin cell sets the
            // origin while later ones are still counted. Two origin cells leave the first in place
            // and a count of 2, which lets a caller reject the selection.
            if (cell == SelectionType::SelectedAsOrigin && _originCount++ == 0)
                _origin = {x, y};
        }
    }
}
