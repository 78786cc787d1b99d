/*
 * Checks the in-memory level: its defaults, its board and the list of davi it spawns. Cells lie in
 * one flat list, column by column from row 0, and GetCell turns a column and row into an index
 * after checking both. SetBoard replaces size and cells together, or throws and leaves the level
 * as it was. The spawn list is chosen by the colour option and shared between levels.
 */
#include "board/level/LevelData.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "tests/support/ExpectThrows.h"

using T = BoardItemType;

namespace {

using solvane::testing::ExpectThrows;

TEST(LevelDataTest, NewLevelIsTwoByTwoOfDefaultCells) {
    const LevelData level;
    EXPECT_EQ(level.BoardSize(), IntVector2(2, 2));
    ASSERT_EQ(level.BoardCells().size(), 4u);
    for (const BoardCell& cell : level.BoardCells())
        EXPECT_EQ(cell, BoardCell::DefaultCell());
    EXPECT_EQ(level.CurrentColorSpawnOption(), SpawnOption::StandardColors_5);
    EXPECT_FALSE(level.TutorialData().HasContent());
    // The extension type is set even while the tutorial has no content.
    EXPECT_EQ(level.TutorialData().ExtensionType(), LevelDataExtensionType::Tutorial);
    EXPECT_EQ(level.Moves(), 0);
    EXPECT_TRUE(level.Goals().empty());
}

// A 3 x 2 board whose cells are told apart by their health: cell i has health i.
LevelData NumberedBoard() {
    // Health serves as a label here, so a looked-up cell shows which index it came from.
    std::vector<BoardCell> cells(6, BoardCell::DefaultCell());
    for (int i = 0; i < 6; ++i)
        cells[static_cast<std::size_t>(i)].diz.health = i;
    LevelData level;
    level.SetBoard(3, 2, cells);
    return level;
}

// The index is column * height + row, so on this 3 x 2 board (2, 1) is 2 * 2 + 1 = 5. By the same
// sum (0, 2) would give 2, a cell of the next column, which is why each coordinate is checked
// against its own limit and not just the final index.
TEST(LevelDataTest, GetCellIsColumnMajorWithBounds) {
    const LevelData level = NumberedBoard();
    struct Case {
        int col;
        int row;
        int index;  // -1: out of range
    };
    const Case cases[] = {
        {0, 0, 0},  {0, 1, 1},  {1, 0, 2},   {2, 1, 5},  // (width-1, height-1) is the last
        {0, 2, -1}, {3, 0, -1}, {-1, 0, -1}, {0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(IntVector2(c.col, c.row).ToString());
        if (c.index < 0) {
            ExpectThrows<engine::ArgumentException>([&] { level.GetCell(c.col, c.row); },
                                                    "BoardCell coord out of range");
        } else {
            EXPECT_EQ(level.GetCell(c.col, c.row).diz.health, c.index);
        }
    }
}

TEST(LevelDataTest, SetBoardNeedsOneCellPerPosition) {
    LevelData level = NumberedBoard();
    EXPECT_THROW(level.SetBoard(3, 3, std::vector<BoardCell>(6)), engine::ArgumentException);
    // The product of -1 and -6 is 6 and matches the number of cells, so comparing counts would let
    // it through. The sign needs its own check.
    EXPECT_THROW(level.SetBoard(-1, -6, std::vector<BoardCell>(6)), engine::ArgumentException);
    // A refused board leaves the level as it was.
    EXPECT_EQ(level, NumberedBoard());
}

TEST(LevelDataTest, DaviToSpawnFollowsTheSpawnOption) {
    LevelData level;
    level.SetColorSpawnOption(SpawnOption::StandardColors_4);
    const auto& four = level.DaviToSpawn();
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four.back(), DizDescriptor(T::ClassicDiz, DizColor::Yellow));
    level.SetColorSpawnOption(SpawnOption::StandardColors_6);
    EXPECT_EQ(level.DaviToSpawn().size(), 6u);
    // The list is shared between levels of one option.
    LevelData other;
    other.SetColorSpawnOption(SpawnOption::StandardColors_6);
    // Compares addresses: one list serves each option, so asking again builds no new one.
    EXPECT_EQ(&other.DaviToSpawn(), &level.DaviToSpawn());
}

}  // namespace
