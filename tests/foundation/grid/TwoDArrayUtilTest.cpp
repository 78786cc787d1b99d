/*
 * Covers the bounds-checked two-dimensional array and the operations built on it: flips, quarter
 * turns and picking cells through a mask. Cells are addressed as (x, y) with y pointing up, and a
 * nested initialiser lists one x after another. Cell values encode their own position, so an
 * expected array or list shows directly which cell went where. The operations are run through a
 * common table and must leave their input as it was.
 */
#include "foundation/grid/TwoDArrayUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"

namespace {

// 3 x 2 (L0 = 3, L1 = 2), each cell holding 10 x + y.
const Array2D<int> INPUT{{0, 1}, {10, 11}, {20, 21}};

TEST(TwoDArrayUtilTest, TurnsAndFlips) {
    struct Case {
        std::string name;
        std::function<Array2D<int>(const Array2D<int>&)> operation;
        Array2D<int> expected;
    };
    // The flips reverse y and x in turn. The clockwise turn fills cell (i, j) from (j, L1 - 1 -
    // i), so (0, 0) takes INPUT(0, 1) = 1; the other turn fills it from (L0 - 1 - j, i), so (0, 0)
    // takes INPUT(2, 0) = 20. Both swap the lengths, 3 x 2 becoming 2 x 3.
    const Case cases[] = {
        {"FlipVertically", TwoDArrayUtil::FlipVertically<int>, {{1, 0}, {11, 10}, {21, 20}}},
        {"FlipHorizontally", TwoDArrayUtil::FlipHorizontally<int>, {{20, 21}, {10, 11}, {0, 1}}},
        {"RotateNinetyDegreeClockwise",
         TwoDArrayUtil::RotateNinetyDegreeClockwise<int>,
         {{1, 11, 21}, {0, 10, 20}}},
        {"RotateNinetyDegreeCounterClockwise",
         TwoDArrayUtil::RotateNinetyDegreeCounterClockwise<int>,
         {{20, 10, 0}, {21, 11, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy taken before the call, to show that the operation works on a new array and not in
        // place.
        const Array2D<int> before = INPUT;
        EXPECT_EQ(c.operation(INPUT), c.expected);
        EXPECT_EQ(INPUT, before);
    }
}

TEST(TwoDArrayUtilTest, QuarterTurnsTurnTheOtherWayOnTheBoard) {
    // On the y-up board "clockwise" moves the bottom-right cell (2, 0) to the top-right (1, 2),
    // a counter-clockwise turn; "counter-clockwise" moves it to the bottom-left (0, 0).
    EXPECT_EQ(TwoDArrayUtil::RotateNinetyDegreeClockwise(INPUT).At(1, 2), 20);
    EXPECT_EQ(TwoDArrayUtil::RotateNinetyDegreeCounterClockwise(INPUT).At(0, 0), 20);
}

TEST(TwoDArrayUtilTest, TurnsAndFlipsUndoThemselves) {
    Array2D<int> turned = INPUT;
    Array2D<int> counterTurned = INPUT;
    // The shape alternates between 2 x 3 and 3 x 2, so four turns also exercise both orientations
    // of the array.
    for (int i = 0; i < 4; ++i) {
        turned = TwoDArrayUtil::RotateNinetyDegreeClockwise(turned);
        counterTurned = TwoDArrayUtil::RotateNinetyDegreeCounterClockwise(counterTurned);
    }
    EXPECT_EQ(turned, INPUT);
    EXPECT_EQ(counterTurned, INPUT);
    EXPECT_EQ(TwoDArrayUtil::RotateNinetyDegreeCounterClockwise(
                  TwoDArrayUtil::RotateNinetyDegreeClockwise(INPUT)),
              INPUT);
    EXPECT_EQ(TwoDArrayUtil::FlipVertically(TwoDArrayUtil::FlipVertically(INPUT)), INPUT);
    EXPECT_EQ(TwoDArrayUtil::FlipHorizontally(TwoDArrayUtil::FlipHorizontally(INPUT)), INPUT);
}

TEST(TwoDArrayUtilTest, EmptyArraysStayEmpty) {
    // With no cells there is nothing to move, but a turn still swaps the lengths, from 0 x 3 to 3
    // x 0.
    const Array2D<int> empty(0, 3);
    EXPECT_EQ(TwoDArrayUtil::RotateNinetyDegreeClockwise(empty).Length0(), 3);
    EXPECT_EQ(TwoDArrayUtil::RotateNinetyDegreeClockwise(empty).Length1(), 0);
    EXPECT_EQ(TwoDArrayUtil::FlipVertically(empty), empty);
}

TEST(TwoDArrayUtilTest, FilterByMaskKeepsTheCellsUnderTrueMaskCellsInMaskOrder) {
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    // 4 x 3, each cell holding 10 x + y.
    Array2D<int> maskee(4, 3);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            maskee.At(x, y) = 10 * x + y;
    const Array2D<bool> full3(3, 3, true);
    Array2D<bool> ring3(3, 3, true);
    ring3.At(1, 1) = false;
    const Array2D<bool> hook{{true, false}, {true, true}};

    struct Case {
        std::string name;
        IntVector2 maskeeOrigin;
        // A reference member lets rows share the named masks. The masks written in place live as
        // long as the table, because brace-initialising an aggregate extends the life of
        // temporaries bound to its references; giving Case a constructor would end that.
        const Array2D<bool>& mask;
        IntVector2 maskOrigin;
        std::vector<int> expected;
    };
    // A mask cell m lands on maskeeOrigin + m - maskOrigin, and cells that land outside are
    // skipped. In the first row mask cell (0, 0) falls on (-1, -1) and (1, 1) falls on (0, 0). The
    // hook at (1, 1) has true cells (0, 0), (1, 0) and (1, 1), which pick 11, 21 and 22.
    const Case cases[] = {
        {"over the bottom-left corner", {0, 0}, full3, {1, 1}, {0, 1, 10, 11}},
        {"ring over the corner", {0, 0}, ring3, {1, 1}, {1, 10, 11}},
        {"over the top-right corner", {3, 2}, full3, {1, 1}, {21, 22, 31, 32}},
        {"first index outer, second inner", {1, 1}, hook, {0, 0}, {11, 21, 22}},
        {"larger than the maskee",
         {0, 0},
         Array2D<bool>(6, 5, true),
         {1, 1},
         {0, 1, 2, 10, 11, 12, 20, 21, 22, 30, 31, 32}},
        {"beside the maskee", {4, 0}, full3, {0, 0}, {}},
        {"far below", {0, MIN}, full3, {0, 0}, {}},
        // The offset is MIN - MAX, which wraps to 1 in 32 bits: it must still miss.
        {"origins that would wrap", {MIN, 0}, full3, {MAX, 0}, {}},
        {"all false", {1, 1}, Array2D<bool>(3, 3, false), {1, 1}, {}},
        {"empty mask", {1, 1}, Array2D<bool>(), {0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TwoDArrayUtil::FilterByMask(maskee, c.maskeeOrigin, c.mask, c.maskOrigin),
                  c.expected);
    }
}

TEST(TwoDArrayUtilTest, FilterByMaskAppendsToTheCallersList) {
    const Array2D<int> maskee{{1, 2}, {3, 4}};
    // The entry already present must survive: results are added after it and the list is not
    // cleared.
    std::vector<int> out{99};
    TwoDArrayUtil::FilterByMask(maskee, IntVector2(0, 0), Array2D<bool>(1, 2, true),
                                IntVector2(0, 0), out);
    EXPECT_EQ(out, (std::vector<int>{99, 1, 2}));
}

TEST(Array2DTest, AccessIsBoundsChecked) {
    Array2D<int> array(3, 2);
    EXPECT_EQ(array.GetLength(0), 3);
    EXPECT_EQ(array.GetLength(1), 2);
    array.At(2, 1) = 5;
    EXPECT_EQ(array.At(2, 1), 5);
    EXPECT_EQ(array.At(0, 0), 0);
    // Covers each index below and beyond its length, then both beyond at once. A check on a
    // flattened offset alone would let (0, 2) through as another cell.
    for (const auto& [i, j] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {3, 2}})
        EXPECT_THROW(array.At(i, j), engine::IndexOutOfRangeException) << i << ", " << j;
    EXPECT_THROW(array.GetLength(2), engine::IndexOutOfRangeException);
}

TEST(Array2DTest, RefusesBadShapes) {
    EXPECT_THROW(Array2D<int>(-1, 2), engine::ArgumentOutOfRangeException);
    // Rows of unequal length are refused. The extra parentheses keep the commas inside the braces
    // from splitting the macro argument.
    EXPECT_THROW((Array2D<int>{{1, 2}, {3}}), engine::ArgumentException);
}

TEST(Array2DTest, BoolCellsAreRealReferences) {
    Array2D<bool> mask(2, 2, false);
    // Binding a bool& only compiles if cells are stored as real bools; std::vector<bool> would
    // hand out a proxy object instead.
    bool& cell = mask.At(1, 0);
    cell = true;
    EXPECT_TRUE(mask.At(1, 0));
    EXPECT_FALSE(mask.At(0, 1));
}

}  // namespace
