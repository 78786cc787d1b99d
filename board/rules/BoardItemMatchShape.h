#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/model/BoardItemType.h"
#include "board/model/FlagOperators.h"
#include "foundation/grid/Array2D.h"
#include "foundation/grid/IntVector2.h"
#include "foundation/text/EnumNames.h"

enum class MatchShapeID : int {
    None = 0,
    FiveInARowPlus = 1,
    FiveInARow = 2,
    Elbo = 3,
    Plus = 4,
    Tee = 5,
    FourInARow = 6,
    TwoByTwoPlus = 7,
    TwoByTwo = 8,
    ThreeInARow = 9,
};

// The orientations a shape may be laid in; mirror images are never laid.
enum class MatchShapeRotations : int {
    None = 0,
    Normal = 2,
    Clockwise = 4,
    OneEighty = 8,
    Counterclockwise = 16,
};

template <>
struct EnableFlagOperators<MatchShapeRotations> : std::true_type {};

// One match shape: the cells of its davi as authored (first index the column
// from the left, second the row counted from the TOP), the orientations it may
// be laid in and the power-up a match of it creates.
//
// The orientation grids count rows from the bottom like the board. They are
// computed once, when the shape is made, since every match test reads them.
class BoardItemMatchShape {
public:
    // A 2 x 2 shape of no cells, laid Normal only, that creates nothing.
    BoardItemMatchShape();
    BoardItemMatchShape(MatchShapeID id, MatchShapeRotations rotations, BoardItemType powerUp,
                        Array2D<bool> boolShapeArray);
    // The cells as text rows, top row first: 'X' a diz of the shape, '.' none.
    // ArgumentException for rows of unequal length or other characters.
    static BoardItemMatchShape FromRows(MatchShapeID id, MatchShapeRotations rotations,
                                        BoardItemType powerUp,
                                        const std::vector<std::string>& rowsTopFirst);

    MatchShapeID ShapeID() const { return _shapeID; }
    MatchShapeRotations ShapeRotations() const { return _shapeRotations; }
    BoardItemType PowerUpType() const { return _powerUpType; }
    const Array2D<bool>& BoolShapeArray() const { return _boolShapeArray; }

    // Normal: the authored array flipped vertically, G(x, y) = A[x, H-1-y].
    const Array2D<bool>& GridCoordinates() const { return _normal; }
    // H x W, holding G(x, y) at (H-1-y, x).
    const Array2D<bool>& GridCoordinates_Clockwise() const { return _clockwise; }
    // H x W, holding G(x, y) at (y, W-1-x).
    const Array2D<bool>& GridCoordinates_Counterclockwise() const { return _counterclockwise; }
    // W x H, holding G(x, y) at (W-1-x, H-1-y).
    const Array2D<bool>& GridCoordinates_OneEighty() const { return _oneEighty; }
    // The allowed orientations in the order Normal, Clockwise, Counterclockwise,
    // OneEighty.
    const std::vector<Array2D<bool>>& GetAllGridCoordinatesForShapeRotations() const {
        return _allowedGrids;
    }

    // (W, H) of the authored array.
    IntVector2 ShapeSize() const { return {_boolShapeArray.Length0(), _boolShapeArray.Length1()}; }
    int TotalDaviInShape() const { return _totalDaviInShape; }

    friend bool operator==(const BoardItemMatchShape& a, const BoardItemMatchShape& b) {
        return a._shapeID == b._shapeID && a._shapeRotations == b._shapeRotations &&
               a._powerUpType == b._powerUpType && a._boolShapeArray == b._boolShapeArray;
    }

private:
    void ComputeOrientations();

    MatchShapeID _shapeID = MatchShapeID::None;
    MatchShapeRotations _shapeRotations = MatchShapeRotations::Normal;
    BoardItemType _powerUpType = BoardItemType::None;
    Array2D<bool> _boolShapeArray;
    Array2D<bool> _normal;
    Array2D<bool> _clockwise;
    Array2D<bool> _counterclockwise;
    Array2D<bool> _oneEighty;
    std::vector<Array2D<bool>> _allowedGrids;
    int _totalDaviInShape = 0;
};

template <>
struct KeloUtilities::EnumNames<MatchShapeID> {
    using E = KeloUtilities::EnumEntry<MatchShapeID>;
    static constexpr std::array ENTRIES{
        E{MatchShapeID::None, "None"},
        E{MatchShapeID::FiveInARowPlus, "FiveInARowPlus"},
        E{MatchShapeID::FiveInARow, "FiveInARow"},
        E{MatchShapeID::Elbo, "Elbo"},
        E{MatchShapeID::Plus, "Plus"},
        E{MatchShapeID::Tee, "Tee"},
        E{MatchShapeID::FourInARow, "FourInARow"},
        E{MatchShapeID::TwoByTwoPlus, "TwoByTwoPlus"},
        E{MatchShapeID::TwoByTwo, "TwoByTwo"},
        E{MatchShapeID::ThreeInARow, "ThreeInARow"},
    };
};

template <>
struct KeloUtilities::EnumNames<MatchShapeRotations> {
    using E = KeloUtilities::EnumEntry<MatchShapeRotations>;
    static constexpr bool IS_FLAGS = true;
    static constexpr std::array ENTRIES{
        E{MatchShapeRotations::None, "None"},
        E{MatchShapeRotations::Normal, "Normal"},
        E{MatchShapeRotations::Clockwise, "Clockwise"},
        E{MatchShapeRotations::OneEighty, "OneEighty"},
        E{MatchShapeRotations::Counterclockwise, "Counterclockwise"},
    };
};
