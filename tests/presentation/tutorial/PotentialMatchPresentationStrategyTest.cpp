#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/rules/GameBoardMatchUtilities.h"
#include "presentation/tutorial/NothingPresentationStrategy.h"
#include "presentation/tutorial/PotentialMatchPresentationStrategy.h"
#include "tests/foundation/time/RecordingErrorReporter.h"
#include "tests/presentation/tutorial/TutorialStrategyFixture.h"
#include "tests/support/AsciiBoard.h"
#include "tests/support/BotPlayer.h"

namespace {

using solvane::testing::AsciiBoard;
using solvane::testing::BotPlayer;
using solvane::testing::TutorialStrategyFixture;
using Category = TutorialMove::HighlightCategory;

// Within CELLS two moves match: (2,1)'s red dropping into (2,0) lines up four reds in
// the bottom row, and (1,0)'s red moving right lines up three. The board's search meets
// the four first (it walks the columns from the right).
constexpr const char* BOARD =
    "G Y P B G\n"
    "B P G Y B\n"
    "Y G R P Y\n"
    "P R G R R";
const std::vector<IntVector2> CELLS = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {2, 1}};
constexpr IntVector2 FOUR_MOVER{2, 1};
constexpr IntVector2 THREE_MOVER{1, 0};
constexpr IntVector2 DESTINATION{2, 0};

BoardItemPotentialMatch MatchOf(int readyCells, IntVector2 mover) {
    BoardItemPotentialMatch match;
    for (int i = 0; i < readyCells; ++i)
        match.indicesReadyToMatch.push_back({i, 5});
    match.indicesCompletingMatch = mover;
    match.indicesBlockingMatch = IntVector2{mover.x, mover.y + 1};
    return match;
}

class PotentialMatchPresentationStrategyTest : public TutorialStrategyFixture {
protected:
    PotentialMatchPresentationStrategy& ShowMatchStep(std::vector<IntVector2> cells = CELLS) {
        return Show<PotentialMatchPresentationStrategy>(
            StepOf(Category::PotentialMatch, std::move(cells)));
    }

    // The bot plays the move once neither of its davi is nudged by the hint.
    void PlayShownMove(const BoardItemPotentialMatch& move) {
        for (int frame = 0; frame < 120; ++frame) {
            if (!DizAt(*move.indicesCompletingMatch)->IsVisualAnimating() &&
                !DizAt(*move.indicesBlockingMatch)->IsVisualAnimating())
                break;
            Frame();
        }
        BotPlayer(*app, *board, *director).PlayMove(move);
    }
};

// The last of the largest by ready cells wins, whatever stands between.
TEST(PotentialMatchChoiceTest, TheLastOfTheLargestMatchIsShown) {
    struct Case {
        const char* name;
        std::vector<BoardItemPotentialMatch> matches;
        std::optional<IntVector2> shownMover;
    };
    const Case cases[] = {
        {"none", {}, std::nullopt},
        {"one", {MatchOf(3, {0, 0})}, IntVector2{0, 0}},
        {"three then four", {MatchOf(3, {0, 0}), MatchOf(4, {1, 0})}, IntVector2{1, 0}},
        {"four then three", {MatchOf(4, {0, 0}), MatchOf(3, {1, 0})}, IntVector2{0, 0}},
        {"two fours: the later",
         {MatchOf(4, {0, 0}), MatchOf(3, {1, 0}), MatchOf(4, {2, 0}), MatchOf(3, {3, 0})},
         IntVector2{2, 0}},
        {"five among fours",
         {MatchOf(4, {0, 0}), MatchOf(5, {1, 0}), MatchOf(4, {2, 0})},
         IntVector2{1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<BoardItemPotentialMatch> shown =
            PotentialMatchPresentationStrategy::ChooseMatch(c.matches);
        ASSERT_EQ(shown.has_value(), c.shownMover.has_value());
        if (shown) {
            EXPECT_EQ(shown->indicesCompletingMatch, c.shownMover);
        }
    }
}

// On the board the four-red move is shown, not the three-red one; only the diz to move
// and its destination are left unblocked, and every cell of the board is listed once.
TEST_F(PotentialMatchPresentationStrategyTest, TheFourMatchIsShownAndEveryOtherCellBlocked) {
    MakeStepBoard(BOARD);
    std::vector<BoardItemPotentialMatch> within;
    GameBoardMatchUtilities::GetGameBoardPotentialMatches(board, within, CELLS);
    ASSERT_TRUE(std::any_of(within.begin(), within.end(), [](const auto& m) {
        return m.indicesCompletingMatch == THREE_MOVER;
    })) << "the three-red move is there to choose";

    const PotentialMatchPresentationStrategy& step = ShowMatchStep();
    ASSERT_TRUE(step.ShownMatch().has_value());
    EXPECT_EQ(step.ShownMatch()->indicesCompletingMatch, FOUR_MOVER);
    EXPECT_EQ(step.ShownMatch()->indicesBlockingMatch, DESTINATION);
    EXPECT_EQ(step.ShownMatch()->indicesReadyToMatch.size(), 4u);
    // The hint is the one shown: outlined, the moving diz nudged.
    EXPECT_FALSE(outline.shown.empty());
    EXPECT_EQ(AnimatedCells(false), std::vector<IntVector2>{FOUR_MOVER});

    std::vector<IntVector2> expected;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y)
            if (IntVector2{x, y} != FOUR_MOVER && IntVector2{x, y} != DESTINATION)
                expected.push_back({x, y});
    ASSERT_TRUE(BoardInput().IdxBlockList().has_value());
    EXPECT_EQ(Sorted(*BoardInput().IdxBlockList()), expected);
    EXPECT_EQ(step.IdxBlockList(), *BoardInput().IdxBlockList());
}

// Touches, drags and double taps on any other cell do nothing; the shown move plays.
TEST_F(PotentialMatchPresentationStrategyTest, OnlyTheShownMoveCanBePlayed) {
    MakeStepBoard(BOARD);
    const PotentialMatchPresentationStrategy& step = ShowMatchStep();
    const std::string before = AsciiBoard::Describe(*board);
    const IntVector2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 4; ++y) {
            const IntVector2 from{x, y};
            if (from == FOUR_MOVER || from == DESTINATION)
                continue;
            for (IntVector2 d : directions) {
                const IntVector2 to{x + d.x, y + d.y};
                if (!board->IsValidIndices(to))
                    continue;
                Drag(from, to);
                Frame();
            }
            BoardInput().OnDizDoubleClicked(DizAt(from));
            Frame();
        }
    }
    EXPECT_EQ(AsciiBoard::Describe(*board), before);
    EXPECT_TRUE(EventsStartingWith("started").empty());
    EXPECT_EQ(dialogue->exits, 0);

    PlayShownMove(*step.ShownMatch());
    RunFor(0.5);
    EXPECT_EQ(EventsStartingWith("started").size(), 1u);
}

// The turn's first completion ends the step: hint and block list gone, input locked,
// window and overlay out; the window exits once the board is still, and only once.
TEST_F(PotentialMatchPresentationStrategyTest, TheTurnEndsTheStepAndTheWindowExitsOnAStillBoard) {
    MakeStepBoard(BOARD);
    const PotentialMatchPresentationStrategy& step = ShowMatchStep();
    ClearLog();
    PlayShownMove(*step.ShownMatch());
    RunFor(8.0);
    ASSERT_EQ(dialogue->exits, 1);
    std::vector<std::string> order;
    for (const Entry& entry : events)
        if (entry.what.rfind("moves", 0) != 0 && entry.what.rfind("cleared", 0) != 0 &&
            entry.what.rfind("sfx", 0) != 0)
            order.push_back(entry.what);
    // The turn's second completion may come before or after the exit.
    order.erase(std::remove(order.begin() + 2, order.end(), "complete 000"), order.end());
    EXPECT_EQ(order,
              (std::vector<std::string>{"started", "complete 000", "mode LockedMode",
                                        "dialog window out", "dialog overlay out", "dialog exit"}));
    EXPECT_GT(TimeOf("dialog exit"), TimeOf("complete 000"));
    EXPECT_TRUE(outline.shown.empty());
    EXPECT_TRUE(AnimatedCells(false).empty());
    EXPECT_FALSE(BoardInput().IdxBlockList().has_value());
    // Later turns are not this step's.
    const std::size_t windowCalls = EventsStartingWith("dialog").size();
    BotPlayer bot(*app, *board, *director);
    inputManager->SetCurrentInputMode(GameInputMode::PlayMode);
    ASSERT_TRUE(bot.StepUntilSettled());
    bot.PlayMove(*bot.ChooseMove());
    RunFor(5.0);
    EXPECT_EQ(EventsStartingWith("started").size(), 2u);
    EXPECT_EQ(EventsStartingWith("dialog").size(), windowCalls);
    EXPECT_EQ(EventsStartingWith("mode LockedMode").size(), 1u);
}

// The window waits while a diz visual is away from its cell or a diz still has a move
// to play, whichever keeps the board from being still.
TEST_F(PotentialMatchPresentationStrategyTest, TheExitWaitsForDisplacedAndTravellingDavi) {
    struct Case {
        const char* name;
        std::function<void(Diz*, bool)> setBusy;
    };
    const Case cases[] = {
        {"displaced visual",
         [](Diz* diz, bool busy) {
             diz->Visuals()->GetTransform()->SetLocalPosition({busy ? 0.4f : 0.0f, 0.0f, 0.0f});
         }},
        {"travelling diz", [](Diz* diz, bool busy) { diz->SetNeedMoveToIndices(busy); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeStepBoard(BOARD);
        const PotentialMatchPresentationStrategy& step = ShowMatchStep();
        // Column 0 takes no part in the turn.
        Diz* bystander = DizAt({0, 3});
        Turns().TurnComplete().Add(
            [&c, bystander](bool, bool, bool) { c.setBusy(bystander, true); });
        PlayShownMove(*step.ShownMatch());
        RunFor(8.0);
        EXPECT_EQ(dialogue->exits, 0) << "the board never came to rest";
        EXPECT_EQ(EventsStartingWith("dialog window out").size(), 1u);
        c.setBusy(bystander, false);
        Frame();
        EXPECT_EQ(dialogue->exits, 1);
        EXPECT_EQ(EventsStartingWith("dialog exit").back(), "dialog exit");
        strategy.reset();
        director->CleanUp();
        Frame();
    }
}

// Cells that hold no match to play are reported as a handled problem, and the step ends
// as a spoken step does, on a tap or after its time, instead of never.
TEST_F(PotentialMatchPresentationStrategyTest, UnusableCellsAreReportedAndTheStepStillEnds) {
    struct Case {
        const char* name;
        const char* rows;
        std::vector<IntVector2> cells;
        bool endByTap;
    };
    const Case cases[] = {
        {"no move within the cells", BOARD, {{0, 0}, {0, 1}, {0, 2}}, true},
        {"cells off the board", BOARD, {{7, 0}, {8, 0}, {-1, 2}}, false},
        {"no cells", BOARD, {}, false},
        {"a gap where the diz to move would be",
         "G Y P B G\n"
         "B P G Y B\n"
         "Y G # P Y\n"
         "P R G R R",
         {{2, 2}, {2, 1}, {2, 0}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto reporter = RecordingErrorReporter::Install();
        MakeStepBoard(c.rows);
        ClearLog();
        const PotentialMatchPresentationStrategy& step = ShowMatchStep(c.cells);
        EXPECT_TRUE(step.FellBack());
        ASSERT_EQ(reporter->handled.size(), 1u);
        EXPECT_EQ(reporter->handled[0].message,
                  PotentialMatchPresentationStrategy::NO_MATCH_MESSAGE);
        EXPECT_FALSE(BoardInput().IdxBlockList().has_value()) << "no cell takes a touch";
        if (c.endByTap) {
            RunFor(1.0);
            EXPECT_EQ(dialogue->exits, 0);
            Tap();
        } else {
            RunFor(NothingPresentationStrategy::STEP_DURATION - 0.1);
            EXPECT_EQ(dialogue->exits, 0);
            RunFor(0.2);
        }
        EXPECT_EQ(dialogue->exits, 1);
        EXPECT_EQ(StepLog(), (std::vector<std::string>{"dialog overlay in", "mode TutorialMode",
                                                       "mode LockedMode", "dialog window out",
                                                       "dialog overlay out", "dialog exit"}));
        strategy.reset();
        director->CleanUp();
        Frame();
        ErrorReporter::ResetForTesting();
    }
}

}  // namespace
