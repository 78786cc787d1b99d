/*
 * Checks which items the board's picker returns for each kind of query, and in what order: by
 * direction, single cell, row, column, cross, rectangle, shape, connected region, enclosing loop
 * and whole board. Each test lays out a board as text, top row first, so the last line is row 0.
 * Most then compare the names of the results, written as kind[column,row], which checks contents
 * and order in one string. Many queries append to a vector the caller passes in, so a reused
 * vector keeps its earlier entries. The direction arithmetic is static and is tested without a
 * board.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/BoardSpace.h"
#include "board/model/ClassicDiz.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/model/Tile.h"
#include "tests/support/BoardFixture.h"

namespace {

using D = SquareGridNeighborDirection;

// Takes a container of pointers to BoardItem or to a derived type, so results of different queries
// can share it. Names keep the container's order with one space between them, and an empty
// container gives an empty string.
std::string NamesOf(const auto& items) {
    std::string names;
    for (const BoardItem* item : items)
        names += (names.empty() ? "" : " ") + item->Name();
    return names;
}

// Passed to the queries as their filter; the cast accepts classes derived from Diz too.
bool IsDiz(const BoardItem& item) {
    return dynamic_cast<const Diz*>(&item) != nullptr;
}

class GameBoardItemPickerQueryTest : public solvane::testing::BoardFixture {
protected:
    // Reads the current board on each call, so MakeBoard has to come first.
    GameBoardItemPickerShape& Picker() { return board->ItemPicker(); }
};

TEST_F(GameBoardItemPickerQueryTest, NeighbourCellsComeInDirectionOrder) {
    MakeBoard("R G B\nY P C\nR G B");
    struct Case {
        IntVector2 centre;
        D dir;
        std::vector<IntVector2> cells;
    };
    // The order is fixed: centre, right, left, up, down, then upper right, upper left, lower
    // right, lower left. Cells off the board are skipped, so a square of nine around {0, 0} gives
    // four. The centre itself may be off the board: a cross around {-1, 1} still yields its right
    // neighbour {0, 1}.
    const std::vector<Case> cases{
        {{1, 1}, D::HOLLOW_CROSS, {{2, 1}, {0, 1}, {1, 2}, {1, 0}}},
        {{1, 1}, D::X, {{1, 1}, {2, 2}, {0, 2}, {2, 0}, {0, 0}}},
        {{0, 0}, D::SQUARE_9, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {{-1, 1}, D::CROSS, {{0, 1}}},
        {{2, 2}, D::Lower_Left | D::Center, {{2, 2}, {1, 1}}},
    };
    for (const Case& c : cases) {
        std::vector<IntVector2> cells{{9, 9}};  // appended to, never cleared
        Picker().PopulateBoardIndicesViaGridDirection(c.centre, c.dir, cells);
        std::vector<IntVector2> expected{{9, 9}};
        expected.insert(expected.end(), c.cells.begin(), c.cells.end());
        EXPECT_EQ(cells, expected) << static_cast<int>(c.dir);
    }
}

TEST_F(GameBoardItemPickerQueryTest, NeighbourItemQueriesFilterByKindColourAndType) {
    MakeBoard("R G~ B\nY . C\nR* G B");
    std::vector<BoardItem*> items;
    // The centre cell has no diz, so of the three cells only the upper and the lower give a
    // result.
    Picker().AddMatchingBoardItemsInDirection({1, 1}, D::VERTICAL_3, IsDiz, items);
    EXPECT_EQ(NamesOf(items), "ClassicDiz[1,2] ClassicDiz[1,0]");

    std::vector<ClassicDiz*> classic;
    // The element type narrows the search to ClassicDiz and the colour to green, leaving two of
    // the eight neighbours.
    Picker().AddBreakables<ClassicDiz>(classic, {1, 1}, D::SQUARE_9, DizColor::Green);
    EXPECT_EQ(NamesOf(classic), "ClassicDiz[1,2] ClassicDiz[1,0]");

    std::vector<Tile*> tiles;
    // The callback both filters and converts: where it returns null, nothing is added. The upper
    // tile comes before the lower left one because straight neighbours precede diagonals.
    Picker().AddFromBoardItemsInDirection<Tile>(
        {1, 1}, D::SQUARE_9, [](BoardItem& item) { return dynamic_cast<Tile*>(&item); }, tiles);
    EXPECT_EQ(NamesOf(tiles), "IceTile[1,2] BlockTile[0,0]");

    std::vector<Diz*> davi;
    // The right neighbour C is dropped because its colour is not in the mask. The rest keep the
    // order left, up, down.
    Picker().AddNeighbourDavi({1, 1}, D::HOLLOW_CROSS, davi, BoardItemType::ALL_DAVI,
                              DizColor::Red | DizColor::Green | DizColor::Yellow);
    EXPECT_EQ(NamesOf(davi), "ClassicDiz[0,1] ClassicDiz[1,2] ClassicDiz[1,0]");
}

TEST_F(GameBoardItemPickerQueryTest, SingleCellsHonourKindColourAndFreshness) {
    MakeBoard("R~ G\n. B");
    EXPECT_EQ(
        Picker().GetOneDizGridBreakable({0, 1}, BoardItemType::ALL_DAVI, DizColor::Red, false),
        board->GetDiz({0, 1}));
    EXPECT_EQ(
        Picker().GetOneDizGridBreakable({0, 1}, BoardItemType::ALL_DAVI, DizColor::Blue, false),
        nullptr);
    // An empty cell gives null.
    EXPECT_EQ(Picker().GetOneDizGridBreakable({0, 0}, BoardItemType::ALL_DAVI, DizColor::ALL_COLORS,
                                              false),
              nullptr);
    // Column 5 lies outside this board of two columns, which gives null rather than an exception.
    EXPECT_EQ(Picker().GetOneDizGridBreakable({5, 0}, BoardItemType::ALL_DAVI, DizColor::ALL_COLORS,
                                              false),
              nullptr);
    // A tile has no colour: it passes only with every colour.
    EXPECT_EQ(
        Picker().GetOneTileGridBreakable({0, 1}, BoardItemType::ALL_ITEMS, DizColor::Red, true),
        nullptr);
    EXPECT_EQ(Picker().GetOneTileGridBreakable({0, 1}, BoardItemType::ALL_ITEMS,
                                               DizColor::ALL_COLORS, true),
              board->GetTile({0, 1}));

    std::vector<BoardItem*> items;
    Picker().AddFromBoardItemAtIndices(
        {0, 1}, [](const BoardItem&) { return true; }, items);
    // Indices off the board add nothing, so the list below holds just the first cell's space, diz
    // and tile, in that order.
    Picker().AddFromBoardItemAtIndices(
        {-1, 1}, [](const BoardItem&) { return true; }, items);
    EXPECT_EQ(NamesOf(items), "EmptyBoardSpace[0,1] ClassicDiz[0,1] IceTile[0,1]");
}

TEST_F(GameBoardItemPickerQueryTest, RowsColumnsAndCrossesListCellsInBoardOrder) {
    MakeBoard("R G B\nY P C\nR G B");
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. They take the
        // base picker type, to which the result of Picker() converts.
        void (*query)(GameBoardItemPicker&, std::vector<BoardItem*>&);
        const char* expected;
    };
    const std::vector<Case> cases{
        {"row",
         [](GameBoardItemPicker& p, std::vector<BoardItem*>& out) {
             // Only the row of {1, 2} matters: the listing starts at column 0, not at the given
             // cell.
             p.AddMatchingBoardItemsInRow(out, {1, 2}, IsDiz);
         },
         "ClassicDiz[0,2] ClassicDiz[1,2] ClassicDiz[2,2]"},
        {"column",
         [](GameBoardItemPicker& p, std::vector<BoardItem*>& out) {
             // Here only the column counts, and it is listed from row 0 upwards.
             p.AddMatchingBoardItemsInColumn(out, {2, 1}, IsDiz);
         },
         "ClassicDiz[2,0] ClassicDiz[2,1] ClassicDiz[2,2]"},
        {"full cross lists the centre once",
         [](GameBoardItemPicker& p, std::vector<BoardItem*>& out) {
             // The row comes first with the centre in it, then the column without the centre, five
             // items in all.
             p.AddMatchingBoardItemsInFullCross(out, {1, 1}, IsDiz);
         },
         "ClassicDiz[0,1] ClassicDiz[1,1] ClassicDiz[2,1] ClassicDiz[1,0] ClassicDiz[1,2]"},
        {"row then column lists it twice",
         [](GameBoardItemPicker& p, std::vector<BoardItem*>& out) {
             // Two separate queries do not remove duplicates, so [1,1] appears twice among six
             // items.
             p.AddMatchingBoardItemsInRow(out, {1, 1}, IsDiz);
             p.AddMatchingBoardItemsInColumn(out, {1, 1}, IsDiz);
         },
         "ClassicDiz[0,1] ClassicDiz[1,1] ClassicDiz[2,1] ClassicDiz[1,0] ClassicDiz[1,1] "
         "ClassicDiz[1,2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BoardItem*> out;
        c.query(Picker(), out);
        EXPECT_EQ(NamesOf(out), c.expected) << c.name;
    }
}

TEST_F(GameBoardItemPickerQueryTest, RectanglesClipToTheBoard) {
    MakeBoard("R G B\nY . C\nR G B");
    std::vector<BoardItem*> items;
    // The first pair is the lower left corner and the second the size, so this covers columns 1
    // and 2 and rows 1 and 2. The empty cell [1,1] adds nothing.
    Picker().AddBreakables(items, IntVector2{1, 1}, IntVector2{2, 2}, BoardItemType::ALL_DAVI,
                           DizColor::ALL_COLORS, nullptr);
    EXPECT_EQ(NamesOf(items), "ClassicDiz[1,2] ClassicDiz[2,1] ClassicDiz[2,2]");
    // Unlike the item list, the states keep one place per cell of the rectangle, so the empty
    // first cell shows as false.
    const std::vector<bool> states = Picker().GetBreakableSwatchStates(
        {1, 1}, {2, 2}, BoardItemType::ALL_DAVI, DizColor::ALL_COLORS, nullptr, nullptr);
    EXPECT_EQ(states, (std::vector<bool>{false, true, true, true}));
    const std::vector<BoardItem*> only{board->GetDiz({2, 2})};
    // A rectangle of two by two from {2, 2} reaches past the board in three cells. They still take
    // up places, as false.
    EXPECT_EQ(Picker().GetBreakableSwatchStates({2, 2}, {2, 2}, BoardItemType::ALL_DAVI,
                                                DizColor::ALL_COLORS, nullptr, &only),
              (std::vector<bool>{true, false, false, false}));
    // The last argument limits matches to the listed items, so the other davi in the rectangle
    // count as false.
    EXPECT_EQ(Picker().GetBreakableSwatchStates({1, 1}, {2, 2}, BoardItemType::ALL_DAVI,
                                                DizColor::ALL_COLORS, nullptr, &only),
              (std::vector<bool>{false, false, false, true}));
}

TEST_F(GameBoardItemPickerQueryTest, ShapedAreasSortByDistanceAndIgnoreUnknownShapes) {
    MakeBoard("R G B\nY P C\nR G B");
    std::vector<BoardItem*> items{board->GetDiz({2, 2}), board->GetDiz({0, 0})};
    // With no shape the vector is left as it was, not even sorted: the farther diz stays in front.
    Picker().AddMatchingBoardItemsUsingShapeSelection({0, 0}, IsDiz, items, ShapeSelectionID::None);
    EXPECT_EQ(NamesOf(items), "ClassicDiz[2,2] ClassicDiz[0,0]");

    // The far diz is put in beforehand to show that sorting covers entries already in the vector:
    // it must end up behind those the circle adds around {0, 0}.
    items.assign({board->GetDiz({2, 2})});
    Picker().AddMatchingBoardItemsUsingShapeSelection({0, 0}, IsDiz, items,
                                                      ShapeSelectionID::ThreeByThreeCircle);
    // Stops here on a short list, since front and back need an element.
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items.front()->Name(), "ClassicDiz[0,0]");
    EXPECT_EQ(items.back()->Name(), "ClassicDiz[2,2]");
    for (const BoardItem* item : items)
        EXPECT_LE(item->CurrentIndices().x + item->CurrentIndices().y, 4) << item->Name();
}

TEST_F(GameBoardItemPickerQueryTest, ConnectedRegionsFollowUpDownRightLeft) {
    MakeBoard("R~ G~ B\nY P~ C~");
    BoardItem& start = *board->GetTile({0, 1});
    // The ice forms a chain: right from [0,1] to [1,1], down to [1,0], right to [2,0].
    EXPECT_EQ(NamesOf(Picker().GetConnectedOfSameType(start)),
              "IceTile[0,1] IceTile[1,1] IceTile[1,0] IceTile[2,0]");
    // Classic davi join whatever their colour; tiles and spaces never join them.
    EXPECT_EQ(NamesOf(Picker().GetConnectedOfSameType(*board->GetDiz({2, 1}))),
              "ClassicDiz[2,1] ClassicDiz[2,0] ClassicDiz[1,0] ClassicDiz[1,1] ClassicDiz[0,1] "
              "ClassicDiz[0,0]");
}

TEST_F(GameBoardItemPickerQueryTest, OnlyDaviInsideAClosedLoopAreEnclosed) {
    MakeBoard("R R R R R\nR G G G R\nR G B G R\nR G G G R\nR R R R R");
    // The eight greens around the blue diz, listed in walking order starting at the lower left.
    std::vector<Diz*> ring;
    for (IntVector2 cell :
         std::vector<IntVector2>{{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}})
        ring.push_back(board->GetDiz(cell));
    // The last cell touches the first, but the path counts as open until it returns to its
    // starting diz.
    EXPECT_TRUE(Picker().GetEnclosedDavi(ring).empty());
    // Repeating the first diz closes the loop. Only the blue one inside is returned, neither the
    // ring nor the reds outside.
    ring.push_back(board->GetDiz({1, 1}));
    EXPECT_EQ(NamesOf(Picker().GetEnclosedDavi(ring)), "ClassicDiz[2,2]");
}

TEST(GameBoardItemPickerDirectionTest, DirectionArithmetic) {
    using P = GameBoardItemPicker;
    struct Rotation {
        D start;
        int turns;
        D expected;
    };
    // One turn is a quarter circle clockwise, applied to each direction in the mask while the
    // centre stays put. Lower right after three turns passes lower left and upper left to reach
    // upper right. Turns wrap at four, so five turns of the left line equal one and give up plus
    // centre.
    const std::vector<Rotation> rotations{
        {D::SQUARE_9, 1, D::SQUARE_9},
        {D::SQUARE_9, 3, D::SQUARE_9},
        {D::Lower_Right, 2, D::Upper_Left},
        {D::Lower_Right, 3, D::Upper_Right},
        {D::Up | D::Center, 1, D::Right | D::Center},
        {D::LINE_LEFT, 5, D::Up | D::Center},
        {D::Up, 4, D::Up},
    };
    for (const Rotation& r : rotations)
        EXPECT_EQ(P::RotateNeighbourDirection(r.start, r.turns), r.expected)
            << static_cast<int>(r.start) << " by " << r.turns;

    // Two columns apart is too far for the neighbour version, while the general one still sees a
    // straight line to the right.
    EXPECT_EQ(P::GetRelativeDirectionOfTwoNeighboringIndices({1, 1}, {3, 1}), D::None);
    EXPECT_EQ(P::GetRelativeDirectionOfTwoIndices({1, 1}, {3, 1}), D::Right);
    // No board is involved, so a negative row is accepted.
    EXPECT_EQ(P::GetRelativeDirectionOfTwoIndices({1, 1}, {1, -4}), D::Down);
    // The general version knows straight lines only; the neighbour version below also names
    // diagonals.
    EXPECT_EQ(P::GetRelativeDirectionOfTwoIndices({1, 1}, {2, 2}), D::None);
    EXPECT_EQ(P::GetRelativeDirectionOfTwoNeighboringIndices({1, 1}, {0, 2}), D::Upper_Left);
    EXPECT_EQ(P::GetRelativeDirectionOfTwoNeighboringIndices({1, 1}, {1, 1}), D::Center);
    // Eight directions are numbered clockwise from up at 0, so 3 is lower right. Values outside 0
    // to 7 give the centre.
    EXPECT_EQ(P::GetDirectionFromClockwiseIndex(3), D::Lower_Right);
    EXPECT_EQ(P::GetDirectionFromClockwiseIndex(-1), D::Center);
    EXPECT_EQ(P::GetDirectionFromClockwiseIndex(8), D::Center);
    EXPECT_EQ(P::GetIndicesModifierForDirection(D::Upper_Left).x, -1.0f);
    EXPECT_EQ(P::GetIndicesModifierForDirection(D::Upper_Left).y, 1.0f);
    // A mask of several directions has no single step, and its x comes out as 0.
    EXPECT_EQ(P::GetIndicesModifierForDirection(D::CROSS).x, 0.0f);
}

TEST_F(GameBoardItemPickerQueryTest, WholeBoardWalks) {
    MakeBoard("R~ G\n.* B");
    std::vector<BoardItem*> under;
    // The block tile lies over an empty cell, so only the diz under the ice is found.
    Picker().AddAllDaviUnderTiles(nullptr, under);
    EXPECT_EQ(NamesOf(under), "ClassicDiz[0,1]");
    // One item per cell, the space first.
    EXPECT_EQ(Picker().GetBoardItemsOfType<BoardItem>().size(), 4u);
    // Walks go column by column from row 0 up, which puts [0,0] before [0,1].
    EXPECT_EQ(NamesOf(Picker().GetBoardItemsOfType<Tile>()), "BlockTile[0,0] IceTile[0,1]");
    std::vector<ClassicDiz*> classic;
    Picker().ForeachDiz<ClassicDiz>([&](ClassicDiz& diz) { classic.push_back(&diz); });
    EXPECT_EQ(NamesOf(classic), "ClassicDiz[0,1] ClassicDiz[1,0] ClassicDiz[1,1]");
    std::unordered_set<BoardItem*> matched;
    std::unordered_set<BoardItem*> mismatched;
    Picker().AddAllMatchingAndMismatchingBoardItems(IsDiz, matched, mismatched);
    // The three davi match; the four spaces and two tiles make the six that do not.
    EXPECT_EQ(matched.size(), 3u);
    EXPECT_EQ(mismatched.size(), 6u);
    std::vector<Tile*> tiles;
    Picker().AddFromBoardItems<Tile>([](BoardItem& item) { return dynamic_cast<Tile*>(&item); },
                                     tiles);
    EXPECT_EQ(NamesOf(tiles), "BlockTile[0,0] IceTile[0,1]");
}

}  // namespace
