/*
 * Fires meteors on small text boards and checks which cells break, in what order and after what
 * delay. Make builds the board and empties the break list, FireAt hits the meteor as a swipe
 * would, and the fixture records breaks as the board reports them, so results are read only after
 * firing. Rows are written top first while y counts from the bottom, so {0, 0} is the lower left
 * corner.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/GameBoard.h"
#include "tests/board/powerups/PowerUpTestSupport.h"

namespace {

using solvane::testing::AsciiBoard;
using solvane::testing::BreakRecord;

struct ExpectedBreak {
    IntVector2 cell;
    float delay;
};

// The row strings are borrowed pointers, so text built at run time must outlive the case that
// points to it.
struct PatternCase {
    const char* name;
    const char* rows;
    IntVector2 meteor;
    // Every break before the meteor's own, in order.
    std::vector<ExpectedBreak> targets;
    const char* after;
};

class MeteorAttackTest : public solvane::testing::PowerUpFixture {
protected:
    // A wrong break count ends the check early, since the loop below indexes breaks by target
    // position; the caller's loop still goes on to its next case.
    void ExpectPattern(const PatternCase& c) {
        SCOPED_TRACE(c.name);
        Make(c.rows);
        // Read before firing, because the meteor is gone from its cell afterwards.
        const BoardItemType kind = board->GetDiz(c.meteor)->GetBoardItemType();
        FireAt(c.meteor);
        ASSERT_EQ(breaks.size(), c.targets.size() + 1);
        for (std::size_t i = 0; i < c.targets.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(breaks[i].cell, c.targets[i].cell);
            EXPECT_NEAR(breaks[i].delay, c.targets[i].delay, 1e-5f);
        }
        EXPECT_EQ(breaks.back().cell, c.meteor);
        EXPECT_EQ(breaks.back().type, kind);
        EXPECT_EQ(AsciiBoard::Describe(*board), c.after);
    }
};

// Each item breaks 0.105 s per cell of distance after the meteor fires,
// nearest first; the meteor itself breaks last.
TEST_F(MeteorAttackTest, EachDirectionHitsItsLinesNearestFirst) {
    const char* rows =
        "R G B Y\n"
        "G M? Y R\n"
        "B Y R G";
    auto withDirection = [rows](char direction) {
        std::string text(rows);
        text[text.find('?')] = direction;
        return text;
    };
    const std::string horizontal = withDirection('-');
    const std::string vertical = withDirection('|');
    const std::string cross = withDirection('x');
    const PatternCase cases[] = {
        {"row",
         horizontal.c_str(),
         {1, 1},
         {{{0, 1}, 0.105f}, {{2, 1}, 0.105f}, {{3, 1}, 0.21f}},
         "R G B Y\n. . . .\nB Y R G"},
        {"column",
         vertical.c_str(),
         {1, 1},
         {{{1, 0}, 0.105f}, {{1, 2}, 0.105f}},
         "R . B Y\nG . Y R\nB . R G"},
        {"both",
         cross.c_str(),
         {1, 1},
         {{{0, 1}, 0.105f}, {{2, 1}, 0.105f}, {{1, 0}, 0.105f}, {{1, 2}, 0.105f}, {{3, 1}, 0.21f}},
         "R . B Y\n. . . .\nB . R G"},
    };
    for (const PatternCase& c : cases)
        ExpectPattern(c);
}

TEST_F(MeteorAttackTest, ASuperMeteorInACornerHitsTwoRowsAndTwoColumns) {
    ExpectPattern({"corner",
                   "R G B Y\n"
                   "G B Y R\n"
                   "B Y R G\n"
                   "M+ G B Y",
                   {0, 0},
                   {{{1, 0}, 0.105f},
                    {{0, 1}, 0.105f},
                    {{2, 0}, 0.21f},
                    {{1, 1}, 0.21f},
                    {{0, 2}, 0.21f},
                    {{3, 0}, 0.315f},
                    {{2, 1}, 0.315f},
                    {{0, 3}, 0.315f},
                    {{1, 2}, 0.315f},
                    {{3, 1}, 0.42f},
                    {{1, 3}, 0.42f}},
                   ". . B Y\n. . Y R\n. . . .\n. . . ."});
}

// The block tile takes the hit for the diz it covers, which stays; the ice
// under a diz breaks with it.
TEST_F(MeteorAttackTest, TilesOnTheLineAreHitAndBlockedDaviAreLeft) {
    Make("R M- B* Y~");
    FireAt({1, 0});
    EXPECT_EQ(AsciiBoard::Describe(*board), ". . B .");
    // Tile and diz share the cell, so only the item type tells their breaks apart.
    EXPECT_NE(FindBreak({2, 0}, BoardItemType::BlockTile), nullptr);
    EXPECT_EQ(FindBreak({2, 0}, BoardItemType::ClassicDiz), nullptr);
    EXPECT_NE(FindBreak({3, 0}, BoardItemType::IceTile), nullptr);
}

// A meteor set off by a meteor waits for its own wind-up (0.2 s) and hands
// that delay on to its own targets.
TEST_F(MeteorAttackTest, AChainedMeteorAddsItsDelayToItsTargets) {
    Make(
        "R R R R\n"
        "M- G M| B\n"
        "Y Y Y Y");
    FireAt({0, 1});
    const std::vector<BoardItemType> order = {BoardItemType::ClassicDiz, BoardItemType::ClassicDiz,
                                              BoardItemType::ClassicDiz, BoardItemType::MeteorDiz,
                                              BoardItemType::ClassicDiz, BoardItemType::MeteorDiz};
    ASSERT_EQ(breaks.size(), order.size());
    // The order is that of the reports, not of the delays. The second meteor is 2 cells away and
    // waits 0.21 + 0.2 = 0.41 s; the davi above and below it wait 0.41 + 0.105 = 0.515 s, yet are
    // reported before it.
    const std::vector<ExpectedBreak> expected = {{{1, 1}, 0.105f}, {{2, 0}, 0.515f},
                                                 {{2, 2}, 0.515f}, {{2, 1}, 0.41f},
                                                 {{3, 1}, 0.315f}, {{0, 1}, 0.0f}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(breaks[i].type, order[i]);
        EXPECT_EQ(breaks[i].cell, expected[i].cell);
        EXPECT_NEAR(breaks[i].delay, expected[i].delay, 1e-5f);
    }
}

}  // namespace
