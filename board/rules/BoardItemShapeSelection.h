#pragma once

#include <array>

#include "foundation/grid/Array2D.h"
#include "foundation/grid/IntVector2.h"
#include "foundation/text/EnumNames.h"

enum class ShapeSelectionID : int {
    None = 0,
    SevenBySevenCircle = 2,
    FiveByFiveCircle = 3,
    ThreeByThreeCircle = 4,
};

enum class SelectionType : int {
    NotSelected = 0,
    SelectedAsRegular = 1,
    SelectedAsOrigin = 2,
};

// The cells of an area attack around its origin cell, as authored: first index
// the column from the left, second the row counted from the TOP. The board
// forms (rows from the bottom), the mask and the origin are worked out once,
// when the selection is made, since every shaped query reads them.
class BoardItemShapeSelection {
public:
    // A 3 x 3 selection of nothing.
    BoardItemShapeSelection();
    BoardItemShapeSelection(ShapeSelectionID id, Array2D<SelectionType> shapeArray);

    ShapeSelectionID ShapeID() const { return _shapeID; }
    const Array2D<SelectionType>& AuthoredShapeArray() const { return _shapeArray; }
    // The authored array flipped vertically: element [x, y] is authored [x, rows-1-y].
    const Array2D<SelectionType>& ShapeArray() const { return _flipped; }
    // True where the flipped array selects a cell, as regular or as origin.
    const Array2D<bool>& GetMask() const { return _mask; }
    // The first origin cell of the flipped array (x outer, y inner); without one
    // the authored top-left cell, (0, rows-1).
    IntVector2 GetOrigin() const { return _origin; }
    int OriginCount() const { return _originCount; }

private:
    void Compute();

    ShapeSelectionID _shapeID = ShapeSelectionID::None;
    Array2D<SelectionType> _shapeArray;
    Array2D<SelectionType> _flipped;
    Array2D<bool> _mask;
    IntVector2 _origin{0, 0};
    int _originCount = 0;
};

template <>
struct KeloUtilities::EnumNames<ShapeSelectionID> {
    using E = KeloUtilities::EnumEntry<ShapeSelectionID>;
    static constexpr std::array ENTRIES{
        E{ShapeSelectionID::None, "None"},
        E{ShapeSelectionID::SevenBySevenCircle, "SevenBySevenCircle"},
        E{ShapeSelectionID::FiveByFiveCircle, "FiveByFiveCircle"},
        E{ShapeSelectionID::ThreeByThreeCircle, "ThreeByThreeCircle"},
    };
};

template <>
struct KeloUtilities::EnumNames<SelectionType> {
    using E = KeloUtilities::EnumEntry<SelectionType>;
    static constexpr std::array ENTRIES{
        E{SelectionType::NotSelected, "NotSelected"},
        E{SelectionType::SelectedAsRegular, "SelectedAsRegular"},
        E{SelectionType::SelectedAsOrigin, "SelectedAsOrigin"},
    };
};
