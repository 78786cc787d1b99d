/*
 * Tests the search for a new arrangement: which davi take part, when it stops, and what it leaves
 * on the board with and without animation. Most tests pass in a Recording condition, which logs
 * each board it is asked about and says yes from a chosen question on, so the number and order of
 * questions can be checked exactly. InvariantOf supplies the rule that must hold throughout: held
 * davi keep their cells, and the free ones are the same set in another order.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/shuffle/ShuffleJob.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "presentation/BoardItemVisual.h"
#include "tests/board/shuffle/ShuffleTestBoards.h"
#include "tests/support/BoardFixture.h"

namespace {

using solvane::testing::AsciiBoard;
using solvane::testing::InvariantOf;
using solvane::testing::ShuffleInvariant;
using solvane::testing::STUCK_WITH_HELD_DAVI;

class ShuffleJobTest : public solvane::testing::BoardFixture {
protected:
    // Records every arrangement the condition is asked about and answers yes
    // from the `yesFrom`-th question on (never when 0).
    ShuffleJob::SuccessCondition Recording(int yesFrom) {
        // The board is recorded before the count is compared, so the current question is included:
        // with yesFrom = 1 the first question already gets a yes, with 5 the first four get a no.
        // The lambda works on the fixture's vectors, which therefore have to outlive the job.
        return [this, yesFrom](GameBoard& b) {
            seen.push_back(AsciiBoard::Describe(b));
            invariants.push_back(InvariantOf(b));
            return yesFrom > 0 && static_cast<int>(seen.size()) >= yesFrom;
        };
    }

    // Both vectors grow by one entry per question; the first entry is the board before any
    // shuffling.
    std::vector<std::string> seen;
    std::vector<ShuffleInvariant> invariants;
};

TEST_F(ShuffleJobTest, TakesPartOnlyDaviThatNoTileOrKindHoldsInPlace) {
    MakeBoard(
        "R a G\n"
        "g B^ n\n"
        "Y* P C");
    std::vector<Diz*> davi;
    // The bottom row is y = 0. The anchor and the g and n kinds stay out, as do the chained B and
    // the Y under a block, which leaves R, P, C and G, listed column by column from the bottom up.
    ShuffleJob::GetShuffleableDavi(board, davi);
    EXPECT_EQ(davi, (std::vector<Diz*>{board->GetDiz({0, 2}), board->GetDiz({1, 0}),
                                       board->GetDiz({2, 0}), board->GetDiz({2, 2})}));
}

TEST_F(ShuffleJobTest, ABoardThatAlreadySatisfiesTheConditionIsLeftAlone) {
    MakeBoard(STUCK_WITH_HELD_DAVI);
    const std::string before = AsciiBoard::Describe(*board);
    // Taken after the board is made, so that drawing during the setup does not count against the
    // job.
    const engine::Random::State random = engine::Random::GetState();
    ShuffleJob job(board, Recording(1), true);
    job.Work();
    EXPECT_TRUE(job.FoundArrangement());
    EXPECT_EQ(job.ArrangementsTried(), 0);
    // One question and no arrangement: the yes to the untouched board ends the work.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(AsciiBoard::Describe(*board), before);
    // Nothing was drawn either.
    const engine::Random::State after = engine::Random::GetState();
    // With all four words equal, the random sequence continues as if the job had not run.
    EXPECT_EQ(std::tie(after.s0, after.s1, after.s2, after.s3),
              std::tie(random.s0, random.s1, random.s2, random.s3));
    solvane::testing::ExpectDaviSettledInTheirCells(*board);
}

// The condition is asked before, about every arrangement, and once more after.
TEST_F(ShuffleJobTest, GivesUpAfterExactly101ArrangementsAndRestoresTheBoard) {
    MakeBoard(STUCK_WITH_HELD_DAVI);
    const std::string before = AsciiBoard::Describe(*board);
    const ShuffleInvariant invariant = InvariantOf(*board);
    ShuffleJob job(board, Recording(0), true);
    job.Work();
    EXPECT_FALSE(job.FoundArrangement());
    EXPECT_EQ(job.ArrangementsTried(), ShuffleJob::MAX_ARRANGEMENTS);
    EXPECT_EQ(ShuffleJob::MAX_ARRANGEMENTS, 101);
    // One question before, 101 about the arrangements and one after: 1 + 101 + 1 = 103.
    ASSERT_EQ(seen.size(), 103u);
    // Checked for each recorded board and not just the last, because a held diz that moved and
    // came back would not show in the final layout.
    for (const ShuffleInvariant& arrangement : invariants)
        EXPECT_EQ(arrangement, invariant);
    // The trials really rearranged the davi.
    EXPECT_GT(std::count_if(seen.begin(), seen.end(),
                            [&before](const std::string& text) { return text != before; }),
              90);
    EXPECT_EQ(AsciiBoard::Describe(*board), before);
    solvane::testing::ExpectDaviSettledInTheirCells(*board);
}

TEST_F(ShuffleJobTest, StopsAtTheFirstArrangementThatSatisfiesTheCondition) {
    MakeBoard(STUCK_WITH_HELD_DAVI);
    const ShuffleInvariant invariant = InvariantOf(*board);
    ShuffleJob job(board, Recording(5), false);
    job.Work();
    EXPECT_TRUE(job.FoundArrangement());
    // Question 1 is about the untouched board, so the yes to question 5 falls on the fourth
    // arrangement.
    EXPECT_EQ(job.ArrangementsTried(), 4);
    // The sixth question is the closing one, asked after the search has stopped.
    ASSERT_EQ(seen.size(), 6u);
    // Index 4 is the fifth question, the accepted arrangement, and the board must still hold it.
    EXPECT_EQ(AsciiBoard::Describe(*board), seen[4]);
    EXPECT_EQ(InvariantOf(*board), invariant);
}

TEST_F(ShuffleJobTest, FindsAnArrangementWithAMoveAndNoMatch) {
    MakeBoard(STUCK_WITH_HELD_DAVI);
    // Without this premise the job could stop at its first question and the test would prove
    // nothing about the search.
    ASSERT_FALSE(board->ConnectionsAvailable());
    const ShuffleInvariant invariant = InvariantOf(*board);
    ShuffleJob job(board, &ShuffleJob::HasMoveAndNoMatch, false);
    job.Work();
    ASSERT_TRUE(job.FoundArrangement());
    EXPECT_TRUE(board->ConnectionsAvailable());
    EXPECT_TRUE(board->HasNoMatches());
    EXPECT_EQ(InvariantOf(*board), invariant);
}

// Without animation (a new board) every diz stands and shows in its new cell
// at once and nothing waits for a command.
TEST_F(ShuffleJobTest, WithoutAnimationTheDaviJumpToTheirNewCells) {
    MakeBoard(STUCK_WITH_HELD_DAVI);
    // The untouched board gets a no and the first arrangement a yes, so exactly one rearrangement
    // stays on the board.
    ShuffleJob job(board, Recording(2), false);
    job.Work();
    ASSERT_TRUE(job.FoundArrangement());
    solvane::testing::ExpectDaviSettledInTheirCells(*board);
    board->ItemPicker().ForeachDiz([](Diz& diz) {
        // No frame has been stepped, so nothing here can be the result of an animation that ran
        // its course.
        EXPECT_TRUE(diz.IsAtFullRest());
        EXPECT_FALSE(diz.IsVisualAnimating());
    });
    EXPECT_FALSE(board->HasTravelingDavi());
}

// With animation the model changes at once, the objects wait for the command.
TEST_F(ShuffleJobTest, WithAnimationTheDaviAreMarkedAndTheirObjectsStay) {
    MakeBoard(STUCK_WITH_HELD_DAVI);
    // The positions are noted before the shuffle, to compare each object with where it stood.
    std::vector<std::pair<Diz*, engine::Vector3>> objects;
    board->ItemPicker().ForeachDiz(
        [&objects](Diz& diz) { objects.emplace_back(&diz, diz.GetTransform()->LocalPosition()); });
    ShuffleJob job(board, Recording(2), true);
    job.Work();
    ASSERT_TRUE(job.FoundArrangement());
    int moved = 0;
    for (const auto& [diz, position] : objects) {
        const bool takesPart = std::find(job.DaviForShuffle().begin(), job.DaviForShuffle().end(),
                                         diz) != job.DaviForShuffle().end();
        // The mark follows from taking part: held davi must be without it, and those in the job's
        // list must have it.
        EXPECT_EQ(diz->NeedShuffleToIndices(), takesPart);
        // The object keeps its old position while the grid, the indices and the object's name
        // already speak of the new cell.
        EXPECT_EQ(diz->GetTransform()->LocalPosition().x, position.x);
        EXPECT_EQ(diz->GetTransform()->LocalPosition().y, position.y);
        EXPECT_EQ(board->GetDiz(diz->CurrentIndices()), diz);
        EXPECT_EQ(diz->GetGameObject()->Name(),
                  BoardItem::NameFor(diz->GetBoardItemType(), diz->CurrentIndices()));
        const engine::Vector2 cell = board->IndicesToLocalPosition(diz->CurrentIndices());
        // Counts the davi whose new cell is somewhere other than their object. The arrangement is
        // random, so the test asks for at least one and not for a fixed number.
        moved += cell.x != position.x || cell.y != position.y ? 1 : 0;
    }
    EXPECT_GT(moved, 0);
    // Twelve cells less the anchor and the chained G.
    EXPECT_EQ(job.DaviForShuffle().size(), 10u);
}

}  // namespace
