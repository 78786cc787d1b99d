/*
 * Drives a tutorial step that asks for a double tap on one cell, first with a playable cell and
 * then with cell lists that hold nothing to play. The first test follows the step through its
 * input lists, gestures refused elsewhere, the turn of the accepted double tap and the order of
 * logged events. The second checks the error report and that the step then ends by time.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "presentation/tutorial/DoubleTapSingleCellPresentationStrategy.h"
#include "presentation/tutorial/NothingPresentationStrategy.h"
#include "tests/foundation/time/RecordingErrorReporter.h"
#include "tests/presentation/tutorial/TutorialStrategyFixture.h"
#include "tests/support/AsciiBoard.h"

namespace {

using solvane::testing::AsciiBoard;
using solvane::testing::TutorialStrategyFixture;
using Category = TutorialMove::HighlightCategory;

// A row meteor at (1,1), the step's cell, and a blackhole at (3,3) outside it.
constexpr const char* BOARD =
    "G B Y H\n"
    "B Y P G\n"
    "Y M- G B\n"
    "R R G R";
// The last board line is y = 0 and columns count from the left, so M- in the third line is (1, 1)
// and H ending the first line is (3, 3).
constexpr IntVector2 METEOR{1, 1};
constexpr IntVector2 BLACKHOLE{3, 3};

class DoubleTapSingleCellPresentationStrategyTest : public TutorialStrategyFixture {
protected:
    DoubleTapSingleCellPresentationStrategy& ShowDoubleTapStep(std::vector<IntVector2> cells) {
        return Show<DoubleTapSingleCellPresentationStrategy>(
            StepOf(Category::DoubleTapSingleCell, std::move(cells)));
    }
};

// The listed cell is outlined and is the only one that takes a touch or a double tap;
// the double tap's turn ends the step as a potential-match step ends, and the step's
// lists go with it.
TEST_F(DoubleTapSingleCellPresentationStrategyTest, OnlyTheListedCellTakesTheDoubleTap) {
    MakeStepBoard(BOARD);
    ShowDoubleTapStep({METEOR});
    EXPECT_EQ(outline.shown, std::vector<IntVector2>{METEOR});
    ASSERT_TRUE(BoardInput().IdxDoubleClickWhiteList().has_value());
    EXPECT_EQ(*BoardInput().IdxDoubleClickWhiteList(), std::vector<IntVector2>{METEOR});
    ASSERT_TRUE(BoardInput().IdxBlockList().has_value());
    // Filled by x and then by y, so that it lines up with the sorted block list: 15 of the 16
    // cells.
    std::vector<IntVector2> others;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (IntVector2{x, y} != METEOR)
                others.push_back({x, y});
    EXPECT_EQ(Sorted(*BoardInput().IdxBlockList()), others);

    const std::string before = AsciiBoard::Describe(*board);
    // These three gestures avoid the meteor: a double tap on the blackhole, a drag of it, and a
    // swap of two other cells. None may start a turn or change the board.
    BoardInput().OnDizDoubleClicked(DizAt(BLACKHOLE));
    Drag(BLACKHOLE, {2, 3});
    Drag({0, 0}, {0, 1});
    RunFor(0.5);
    EXPECT_EQ(AsciiBoard::Describe(*board), before);
    EXPECT_TRUE(EventsStartingWith("started").empty());

    BoardInput().OnDizDoubleClicked(DizAt(METEOR));
    RunFor(8.0);
    ASSERT_EQ(EventsStartingWith("started").size(), 1u);
    EXPECT_EQ(dialogue->exits, 1);
    std::vector<std::string> order = StepLog();
    // PlayMode entries are taken out, so the expected order holds wherever they fall.
    order.erase(std::remove(order.begin(), order.end(), "mode PlayMode"), order.end());
    EXPECT_EQ(order,
              (std::vector<std::string>{"dialog overlay in", "mode TutorialMode", "mode LockedMode",
                                        "dialog window out", "dialog overlay out", "dialog exit"}));
    // The order compared above has no entry for the completed turn, so the lock's place after it
    // is checked separately.
    EXPECT_GT(IndexOf("mode LockedMode"), IndexOf("complete 000"));
    EXPECT_FALSE(BoardInput().IdxBlockList().has_value());
    EXPECT_FALSE(BoardInput().IdxDoubleClickWhiteList().has_value());
    EXPECT_TRUE(outline.shown.empty());
}

// Cells where nothing can be played are reported, and the step ends as a spoken one.
TEST_F(DoubleTapSingleCellPresentationStrategyTest, CellsWithNothingToPlayFallBackToASpokenStep) {
    struct Case {
        const char* name;
        std::vector<IntVector2> cells;
    };
    const Case cases[] = {
        {"a classic diz", {{0, 0}}},
        {"off the board", {{4, 4}, {-1, 0}}},
        {"no cells", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new reporter for each case keeps the expected count at one. It has to be in place
        // before the step is shown, because the report is expected right after that.
        auto reporter = RecordingErrorReporter::Install();
        MakeStepBoard(BOARD);
        const auto& step = ShowDoubleTapStep(c.cells);
        EXPECT_TRUE(step.FellBack());
        ASSERT_EQ(reporter->handled.size(), 1u);
        EXPECT_EQ(reporter->handled[0].message,
                  PotentialMatchPresentationStrategy::NO_MATCH_MESSAGE);
        EXPECT_FALSE(BoardInput().IdxDoubleClickWhiteList().has_value());
        // No tap is given, so the step's time alone has to end it.
        RunFor(NothingPresentationStrategy::STEP_DURATION + 0.1);
        EXPECT_EQ(dialogue->exits, 1);
        strategy.reset();
        director->CleanUp();
        Frame();
        ErrorReporter::ResetForTesting();
    }
}

}  // namespace
