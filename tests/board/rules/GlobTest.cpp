/*
 * Checks the search that gathers touching davi of one colour into globs of at least three. A table
 * of drawn boards is searched whole, and each result is compared by member order, size and grid.
 * Further tests start from one or two given davi, and search a full board twice with the same
 * object. Boards are written top row first, while cells count x from the left and y from the
 * bottom.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/BoardItemGlob.h"
#include "board/rules/GameBoardGlobs.h"
#include "tests/support/BoardFixture.h"

namespace {

struct ExpectedGlob {
    // The members' cells in search order, the origin first.
    std::vector<IntVector2> members;
    // Columns and rows of the box around the glob, holes included.
    IntVector2 size;
    // The glob grid drawn top row first: 'X' a member, '.' a hole.
    std::vector<std::string> grid;
};

// One board to search and the globs it should give. An empty list of globs means that none may be
// found; otherwise their order matters too, as they are compared by index.
struct GlobCase {
    const char* name;
    const char* rows;
    // Davi that are still falling when the search runs.
    std::vector<IntVector2> moving;
    std::vector<ExpectedGlob> globs;
};

// Keeps the order of the glob's list, so comparing the result checks the order of the search as
// well as its members.
std::vector<IntVector2> CellsOf(const BoardItemGlob& glob) {
    std::vector<IntVector2> cells;
    for (const BoardItem* item : glob.ItemsWithinGlob())
        cells.push_back(item->CurrentIndices());
    return cells;
}

// Grid cells count from the glob's own lower left corner, not the board's: a glob in columns 2 to
// 4 gives "XXX". Rows are walked from the highest y down so that the strings read like the drawn
// boards.
std::vector<std::string> GridOf(const BoardItemGlob& glob) {
    const IntVector2 size = glob.GlobSize();
    std::vector<std::string> rows;
    for (int y = size.y - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < size.x; ++x)
            row += glob.GlobGridAt(x, y) ? 'X' : '.';
        rows.push_back(row);
    }
    return rows;
}

class GlobTest : public solvane::testing::BoardFixture {};

// The board is walked column by column, bottom up. In the plus, the first red met is (0,1); it
// adds (1,1), which then adds right (2,1), up (1,2) and down (1,0). Davi of a search that stays
// too small are still used up: with column 2 of five reds falling, columns 0 and 1 make no glob,
// and the search headed by column 2 gets only columns 3 and 4.
TEST_F(GlobTest, WholeBoardGlobsOfTinyBoards) {
    const std::vector<GlobCase> cases = {
        {"two side by side", "R R G", {}, {}},
        {"an L of three, one hole",
         "R G\n"
         "R R",
         {},
         {{{{0, 0}, {1, 0}, {0, 1}}, {2, 2}, {"X.", "XX"}}}},
        {"diagonals never join",
         "R G R\n"
         "G R G",
         {},
         {}},
        {"a plus, breadth first, right left up down",
         "G R G\n"
         "R R R\n"
         "G R G",
         {},
         {{{{0, 1}, {1, 1}, {2, 1}, {1, 2}, {1, 0}}, {3, 3}, {".X.", "XXX", ".X."}}}},
        // A blocked or falling diz joins no glob; met in board order it still
        // heads a search of its matchable neighbours.
        {"a block tile splits a line",
         "R R R R* R R R",
         {},
         {{{{0, 0}, {1, 0}, {2, 0}}, {3, 1}, {"XXX"}},
          {{{3, 0}, {4, 0}, {5, 0}, {6, 0}}, {4, 1}, {"XXXX"}}}},
        {"a falling diz splits a line",
         "R R R R R",
         {{2, 0}},
         {{{{2, 0}, {3, 0}, {4, 0}}, {3, 1}, {"XXX"}}}},
        {"a falling diz ends a line", "R R R G", {{2, 0}}, {}},
        {"a blocked origin heads its matchable neighbours",
         "R* R R G",
         {},
         {{{{0, 0}, {1, 0}, {2, 0}}, {3, 1}, {"XXX"}}}},
        {"a colourless diz splits a line", "R R a R", {}, {}},
    };
    for (const GlobCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBoard(c.rows);
        // The search runs inside the constructor of GameBoardGlobs, so the falling state must be
        // set before it.
        for (IntVector2 cell : c.moving)
            board->GetDiz(cell)->ItemIsUnRested();
        const GameBoardGlobs globs(board);
        // A wrong count has to stop the test here, since the loop below indexes both lists.
        ASSERT_EQ(globs.GlobsOnBoard().size(), c.globs.size());
        for (std::size_t i = 0; i < c.globs.size(); ++i) {
            const BoardItemGlob& glob = globs.GlobsOnBoard()[i];
            EXPECT_EQ(CellsOf(glob), c.globs[i].members);
            EXPECT_EQ(glob.OriginItem(), glob.ItemsWithinGlob().front());
            EXPECT_EQ(glob.GlobSize(), c.globs[i].size);
            EXPECT_EQ(GridOf(glob), c.globs[i].grid);
        }
        board->DeInitialize();
    }
}

TEST_F(GlobTest, SingleAndSwappedDiz) {
    MakeBoard(
        "G B G Y\n"
        "R R R B");
    Diz* middle = board->GetDiz({1, 0});
    // Only the given diz starts a search. From (1,0) the right neighbour is taken before the left
    // one, hence (2,0) ahead of (0,0).
    const GameBoardGlobs one(board, middle);
    ASSERT_EQ(one.GlobsOnBoard().size(), 1u);
    EXPECT_EQ(CellsOf(one.GlobsOnBoard()[0]), (std::vector<IntVector2>{{1, 0}, {2, 0}, {0, 0}}));
    // The blue diz at (1,1) has no blue neighbour, so its search stays below three and leaves no
    // glob.
    EXPECT_TRUE(GameBoardGlobs(board, board->GetDiz({1, 1})).GlobsOnBoard().empty());

    // The second diz already joined the first's glob: one glob only.
    const GameBoardGlobs swapped(board, board->GetDiz({0, 0}), board->GetDiz({2, 0}));
    ASSERT_EQ(swapped.GlobsOnBoard().size(), 1u);
    EXPECT_EQ(swapped.GlobsOnBoard()[0].OriginItem(), board->GetDiz({0, 0}));

    // A colourless origin never heads a glob, whatever surrounds it.
    board->DeInitialize();
    MakeBoard(
        "R R R\n"
        "R a R\n"
        "R R R");
    EXPECT_TRUE(GameBoardGlobs(board, board->GetDiz({1, 1})).GlobsOnBoard().empty());
}

// Twelve columns by nine rows of red give 108 members, reached from (0,0), the first cell in board
// order.
TEST_F(GlobTest, TheLargestBoardIsOneGlobFromItsFirstCell) {
    std::string rows;
    for (int y = 0; y < 9; ++y)
        rows += std::string(y ? "\n" : "") + "R R R R R R R R R R R R";
    MakeBoard(rows);
    GameBoardGlobs globs(board);
    ASSERT_EQ(globs.GlobsOnBoard().size(), 1u);
    const BoardItemGlob& glob = globs.GlobsOnBoard()[0];
    EXPECT_EQ(glob.OriginItem(), board->GetDiz({0, 0}));
    EXPECT_EQ(glob.ItemsWithinGlob().size(), 108u);
    EXPECT_EQ(glob.GlobSize(), (IntVector2{12, 9}));
    EXPECT_EQ(glob.LowestCol(), 0);
    EXPECT_EQ(glob.HighestRow(), 8);
    EXPECT_EQ(glob.GlobGridAt(11, 8), board->GetDiz({11, 8}));
    // Column 12 is just past the grid, and the lookup answers null, as it does for a hole.
    EXPECT_EQ(glob.GlobGridAt(12, 0), nullptr);

    // Searching again on the same object gives the same answer from reused lists.
    board->GetDiz({5, 4})->ItemIsUnRested();
    // The falling diz leaves 108 - 1 = 107 members. When it heads a search of its own its
    // neighbours are already taken, so no second glob appears. The earlier glob reference points
    // into the list refilled here, so the results are fetched again.
    globs.SearchWholeBoard(board);
    ASSERT_EQ(globs.GlobsOnBoard().size(), 1u);
    EXPECT_EQ(globs.GlobsOnBoard()[0].ItemsWithinGlob().size(), 107u);
    EXPECT_EQ(globs.GlobsOnBoard()[0].GlobGridAt(5, 4), nullptr);
}

}  // namespace
