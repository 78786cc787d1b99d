/*
 * Checks how davi fall, slide past obstacles and come to rest. Gravity runs a single step of
 * falling and refilling, Trickle a single step of sliding diagonally, and Resolve the whole loop
 * of a turn; each test compares the board's text afterwards. An item takes its new cell at once
 * while its visual stays behind with a queued move, so the tests look at the two separately.
 * Tables of cases share one test body and take the board down after each case.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/cascade/DizTravelDownForTargetIndices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "presentation/BIVAnimationPhaseManager.h"
#include "presentation/BoardItemVisual.h"
#include "tests/board/cascade/CascadeFixture.h"

namespace {

using solvane::testing::CascadeFixture;
using MoveType = DizTravelDownForTargetIndices::MoveType;

class GravityTest : public CascadeFixture {
protected:
    // How far above its item the visual was left, in cells: the fall it has
    // queued.
    float VisualLift(IntVector2 cell) const {
        // The position is relative to the item, which already sits in its cell, so the value is
        // the distance still to fall.
        return board->GetDiz(cell)->Visuals()->GetTransform()->LocalPosition().y;
    }
};

TEST_F(GravityTest, AColumnOfFiveFallsOneCellPerPassAndIsRefilledFromTheTop) {
    Make("R\nG\nB\nY\nP\n.\n.");
    struct Pass {
        const char* rows;
        bool didTrigger;  // davi were still travelling when the pass began
        bool travellingAfter;
    };
    // The first pass starts with everything at rest, so it moves davi but does not trigger. The
    // second fills the last cell. The third moves nothing, but still finds davi travelling and
    // brings them to rest. The fourth finds a quiet board.
    const Pass passes[] = {
        {"C\nR\nG\nB\nY\nP\n.", false, true},
        {"C\nC\nR\nG\nB\nY\nP", true, true},
        {"C\nC\nR\nG\nB\nY\nP", true, false},
        {"C\nC\nR\nG\nB\nY\nP", false, false},
    };
    for (std::size_t i = 0; i < std::size(passes); ++i) {
        SCOPED_TRACE("pass " + std::to_string(i + 1));
        const auto result = Gravity();
        EXPECT_EQ(Rows(), passes[i].rows);
        EXPECT_EQ(result.didTrigger, passes[i].didTrigger);
        // The loop is told that the board is falling in just those passes where the step triggers.
        EXPECT_EQ(result.checkTrickleBeforeMatches, passes[i].didTrigger);
        EXPECT_EQ(board->HasTravelingDavi(), passes[i].travellingAfter);
    }
    EXPECT_TRUE(board->IsColumnFull(0));
    EXPECT_FALSE(LoggedError());
}

// The red diz starts at y = 3 and falls one cell in each of two passes, to y = 1.
TEST_F(GravityTest, MovedDaviJumpToTheirCellWhileTheirVisualsQueueTheFall) {
    Make("R\nG\n.\n.");
    Diz* red = board->GetDiz({0, 3});
    Gravity();
    Gravity();
    // Both steps of a diz went into the one Movement phase of this turn.
    ASSERT_EQ(board->PhaseManager().PhasesBatch().size(), 1u);
    EXPECT_EQ(board->PhaseManager().PhasesBatch()[0]->Type(),
              BoardItemVisualAnimationPhase::PhaseType::Movement);
    // It is the same object, moved rather than made anew, and its indices, name and position all
    // have to follow.
    EXPECT_EQ(board->GetDiz({0, 1}), red);
    EXPECT_EQ(red->CurrentIndices(), (IntVector2{0, 1}));
    EXPECT_FALSE(red->NeedMoveToIndices());
    EXPECT_EQ(red->GetGameObject()->Name(), "ClassicDiz[0,1]");
    const engine::Vector2 cell = board->IndicesToLocalPosition(IntVector2{0, 1});
    EXPECT_FLOAT_EQ(red->GetTransform()->LocalPosition().y, cell.y);
    // The second fall joins the group that the first one opened, so the visual makes one move.
    EXPECT_EQ(red->Visuals()->QueuedMoveGroupCount(), 1u);
    // From y = 3 to y = 1 leaves the visual two cells above its item.
    EXPECT_NEAR(VisualLift({0, 1}), 2.0f, 1e-4f);
    // The first new diz entered one cell above the top and fell once since.
    EXPECT_NEAR(VisualLift({0, 2}), 2.0f, 1e-4f);
    // The second new diz entered in the last pass from one cell above the top and has not fallen
    // since.
    EXPECT_NEAR(VisualLift({0, 3}), 1.0f, 1e-4f);
}

// One pass is enough to cross any number of gaps, as the second case shows with two.
TEST_F(GravityTest, ADizFallsPastGapsToTheFirstFreePlayableCellOrStays) {
    struct Case {
        const char* before;
        const char* after;
    };
    // In the last case the diz stops at y = 1, right below the gap, although the bottom cell is
    // free too. Where it can't fall, the top cell stays taken and no new diz comes in.
    const Case cases[] = {
        {"R\n#\n.", "C\n#\nR"},
        {"R\n#\n#\n.", "C\n#\n#\nR"},
        {"R\n#\nG", "R\n#\nG"},
        // A gap is never a resting place.
        {"R\n#", "R\n#"},
        {"R\n#\n.\n.", "C\n#\nR\n."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Make(c.before);
        Gravity();
        EXPECT_EQ(Rows(), c.after);
        board->DeInitialize();
    }
}

TEST_F(GravityTest, ADizUnderAGapStaysAtRestAboveIt) {
    Make("R\n#\nG");
    Gravity();
    EXPECT_TRUE(board->GetDiz({0, 2})->IsAtFullRest());
    EXPECT_FALSE(board->HasTravelingDavi());
}

TEST_F(GravityTest, TileHeldDaviNeverFallNorSlide) {
    struct Case {
        const char* rows;
    };
    // The first two rows leave the cell straight below open, to test falling. The last two fill it
    // and open the cells diagonally below, to test sliding.
    const Case cases[] = {
        {"R^\n."},
        {"R*\n."},
        {"Y* R^ Y*\n. G ."},
        {"Y* R* Y*\n. G ."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        Make(c.rows);
        // A whole turn tries both falling and sliding. The reference is to the fixture's loop,
        // which the next Resolve replaces.
        const RestCascades& turn = Resolve();
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_FALSE(turn.ReachedCascadeLimit());
        board->DeInitialize();
    }
}

// The ice stays at the top: the red diz leaves it, and the new one enters under the same tile.
TEST_F(GravityTest, AnIceTileHoldsNothingAndStaysInItsCell) {
    Make("R~\n.");
    Gravity();
    EXPECT_EQ(Rows(), "C~\nR");
}

TEST_F(GravityTest, ADizThatFallsUnderAHoldingTileComesToRest) {
    // Nothing under a chain or block tile can move, so a diz that fell there is
    // at rest; the turn ends long before the pass limit.
    for (const char* rows : {"R\n.^", "R\n.*"}) {
        SCOPED_TRACE(rows);
        Make(rows);
        const RestCascades& turn = Resolve();
        // Character 3 is the tile mark, after the top diz, the line break and the empty cell.
        const std::string tile(1, rows[3]);
        EXPECT_EQ(Rows(), "C\nR" + tile);
        EXPECT_FALSE(turn.ReachedCascadeLimit());
        EXPECT_LT(turn.CascadeCount(), 10);
        EXPECT_FALSE(board->HasTravelingDavi());
        board->DeInitialize();
    }
}

TEST_F(GravityTest, TheTrickleStepSlidesAtMostOneDizDownLeftBeforeDownRight) {
    struct Case {
        const char* before;
        const char* after;
        bool didTrigger;  // a diz after the one that slid asked for another pass
    };
    // In the first case both sides are free and the left one is taken; in the second the left is
    // filled, so the diz goes right. In the third the blue diz could slide right, but stays
    // because the red one has already slid.
    const Case cases[] = {
        {"Y* R Y*\n. G .", "Y* . Y*\nR G .", true},
        {"Y* R Y*\nB G .", "Y* . Y*\nB G R", true},
        {"Y* R B Y*\n. G G .", "Y* . B Y*\nR G G .", true},
        // Gaps are not crossed diagonally.
        {"Y* R Y*\n# G #", "Y* R Y*\n# G #", false},
        // The last diz in board order slid: nobody is left to ask.
        {"Y* R\n. G", "Y* .\nR G", false},
        {"Y* R Y*\nB G P", "Y* R Y*\nB G P", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Make(c.before);
        // This step does not refill, so the cell that the diz left stays empty.
        const auto result = Trickle();
        EXPECT_EQ(Rows(), c.after);
        EXPECT_EQ(result.didTrigger, c.didTrigger);
        EXPECT_EQ(result.checkTrickleBeforeMatches, c.didTrigger);
        board->DeInitialize();
    }
}

TEST_F(GravityTest, NothingSlidesWhileTheBoardIsFalling) {
    Make("Y* R Y*\n. G .");
    // The same board lets the red diz slide when all is at rest; one unrested diz elsewhere is
    // enough to prevent it.
    board->GetDiz({0, 1})->ItemIsUnRested();
    const auto result = Trickle();
    EXPECT_EQ(Rows(), "Y* R Y*\n. G .");
    EXPECT_FALSE(result.didTrigger);
}

TEST_F(GravityTest, ASlidDizIsTravellingAndQueuedToItsCell) {
    Make("Y* R Y*\n. G .");
    Diz* red = board->GetDiz({1, 1});
    Trickle();
    EXPECT_EQ(red->CurrentIndices(), (IntVector2{0, 0}));
    // A slid diz is in its new cell but not at rest, so the board counts as falling until a later
    // pass settles it.
    EXPECT_FALSE(red->IsAtFullRest());
    EXPECT_FALSE(red->NeedMoveToIndices());
    EXPECT_EQ(red->Visuals()->QueuedMoveGroupCount(), 1u);
    EXPECT_EQ(red->GetGameObject()->Name(), "ClassicDiz[0,0]");
}

// The cell below and both cells beside that one are filled, so neither kind of move has a target.
TEST_F(GravityTest, TheTravelJobRestsADizWithNowhereToGo) {
    Make("Y* R Y*\nB G P");
    Diz* red = board->GetDiz({1, 1});
    red->ItemIsUnRested();
    for (const MoveType type : {MoveType::TravelDown, MoveType::TrickleDown}) {
        EXPECT_FALSE(DizTravelDownForTargetIndices(board, {1, 1}).AttemptToTravelViaMoveType(type));
        EXPECT_TRUE(red->IsAtFullRest());
        // The failed attempt put the diz to rest, so it is made unrested again for the next move
        // type to have something to change.
        red->ItemIsUnRested();
    }
    // An empty cell is no fault.
    EXPECT_FALSE(DizTravelDownForTargetIndices(board, {0, 0})
                     .AttemptToTravelViaMoveType(MoveType::TravelDown));
}

}  // namespace
