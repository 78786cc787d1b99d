/*
 * Fires circular power-ups and checks that the cells around them break ring by ring, and what
 * shape is left. Make builds the board, FireAt records the breaks, and the test walks that record
 * in order against the expected rings. Distance is counted in steps along rows and columns, so a
 * diagonal neighbour lies in ring 2.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/GameBoard.h"
#include "tests/board/powerups/PowerUpTestSupport.h"

namespace {

using solvane::testing::AsciiBoard;

struct Ring {
    int distance;
    int count;
    float delay;
};

struct CircleCase {
    const char* token;
    std::vector<Ring> rings;
    const char* after;
};

class BlackholeAttackTest : public solvane::testing::PowerUpFixture {
protected:
    // A 7 x 7 board of red davi with the power-up in the middle cell.
    static std::string BoardAround(const std::string& token) {
        std::string rows;
        for (int row = 0; row < 7; ++row) {
            for (int x = 0; x < 7; ++x)
                rows += (x ? " " : "") + (row == 3 && x == 3 ? token : std::string("R"));
            rows += row == 6 ? "" : "\n";
        }
        return rows;
    }
};

// The rings break one after another, 0.2105 s after the power-up fires and
// 0.1105 s more for each further ring.
TEST_F(BlackholeAttackTest, EachKindClearsItsCircleRingByRing) {
    // The third ring of H holds 8 cells, not the full 12, as the four straight out from the centre
    // stay; 4 + 8 + 8 plus the centre gives the 21 dots.
    const CircleCase cases[] = {
        {"H",
         {{1, 4, 0.2105f}, {2, 8, 0.321f}, {3, 8, 0.4315f}},
         "R R R R R R R\n"
         "R R . . . R R\n"
         "R . . . . . R\n"
         "R . . . . . R\n"
         "R . . . . . R\n"
         "R R . . . R R\n"
         "R R R R R R R"},
        {"H+",
         {{1, 4, 0.2105f}, {2, 8, 0.321f}, {3, 12, 0.4315f}, {4, 12, 0.542f}},
         "R R . . . R R\n"
         "R . . . . . R\n"
         ". . . . . . .\n"
         ". . . . . . .\n"
         ". . . . . . .\n"
         "R . . . . . R\n"
         "R R . . . R R"},
        {"b",
         {{1, 4, 0.2105f}, {2, 4, 0.321f}},
         "R R R R R R R\n"
         "R R R R R R R\n"
         "R R . . . R R\n"
         "R R . . . R R\n"
         "R R . . . R R\n"
         "R R R R R R R\n"
         "R R R R R R R"},
    };
    for (const CircleCase& c : cases) {
        SCOPED_TRACE(c.token);
        Make(BoardAround(c.token));
        FireAt({3, 3});
        ASSERT_FALSE(breaks.empty());
        // The power-up is recorded last; it is taken off so that the rest must match the rings
        // alone.
        EXPECT_EQ(breaks.back().cell, (IntVector2{3, 3}));
        breaks.pop_back();
        std::size_t next = 0;
        for (const Ring& ring : c.rings) {
            SCOPED_TRACE(ring.distance);
            // The index runs on across rings, so the rings must come in order, while cells within
            // one may come in any.
            for (int i = 0; i < ring.count; ++i, ++next) {
                ASSERT_LT(next, breaks.size());
                const IntVector2 cell = breaks[next].cell;
                EXPECT_EQ(std::abs(cell.x - 3) + std::abs(cell.y - 3), ring.distance);
                EXPECT_NEAR(breaks[next].delay, ring.delay, 1e-5f);
            }
        }
        EXPECT_EQ(next, breaks.size());
        EXPECT_EQ(AsciiBoard::Describe(*board), c.after);
    }
}

TEST_F(BlackholeAttackTest, ACircleAtTheEdgeHitsOnlyCellsOnTheBoard) {
    Make(
        "R R R\n"
        "R R R\n"
        "b R R");
    FireAt({0, 0});
    // In the corner only three of the eight surrounding cells are on the board; the power-up
    // itself is the fourth break.
    EXPECT_EQ(breaks.size(), 4u);
    EXPECT_EQ(AsciiBoard::Describe(*board), "R R R\n. . R\n. . R");
}

}  // namespace
