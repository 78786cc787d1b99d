#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/BoardLayerController.h"
#include "board/rules/BoardItemMatchShape.h"
#include "board/rules/PaintedBoardMatches.h"
#include "tests/presentation/hints/HintsTestSupport.h"

namespace {

using solvane::testing::HintsFixture;

// Red moved from (3,0) to (2,0) makes a row of three: the board's only move.
constexpr const char* PLAIN_BOARD =
    "G B Y P\n"
    "B Y P G\n"
    "Y P G B\n"
    "R R G R";

class GameBoardHintsHandlerTest : public HintsFixture {};

// Before the first wait ends nothing shows; then once within the wait range.
TEST_F(GameBoardHintsHandlerTest, AStillBoardShowsItsHintWithinTheWaitRange) {
    Play(PLAIN_BOARD);
    EXPECT_TRUE(Handler().IsWaiting());
    const double start = engine::Time::ElapsedTimeAsDouble();
    RunFor(GameBoardHintsHandler::MIN_WAIT_BEFORE_HINTS - 0.05);
    EXPECT_EQ(outline.shows, 0);
    while (outline.shows == 0 && engine::Time::ElapsedTimeAsDouble() - start < 5.0)
        Frame();
    const double shownAfter = engine::Time::ElapsedTimeAsDouble() - start;
    EXPECT_GE(shownAfter, GameBoardHintsHandler::MIN_WAIT_BEFORE_HINTS);
    EXPECT_LE(shownAfter,
              GameBoardHintsHandler::MAX_WAIT_BEFORE_HINTS + solvane::testing::FRAME_SLACK);
    EXPECT_EQ(outline.shows, 1);
    EXPECT_FALSE(Handler().IsWaiting());
    // The outline is drawn at full cell size over the items.
    EXPECT_FLOAT_EQ(outline.lastSizeRatio, 1.0f);
    EXPECT_FALSE(outline.lastIgnoreEmpty);
    EXPECT_EQ(outline.OutlineTransform()->Parent(),
              board->LayerController().GetLayerTransform(BoardLayerController::ItemLayer::Effects));
    // Only the move roots move: the hinted board still counts as at rest.
    RunFor(0.5);
    EXPECT_FALSE(board->HasAnimatingDavi());
    EXPECT_FALSE(board->HasTravelingDavi());
}

// While the board is not still nothing is shown however long it lasts, and the
// random wait only starts once it is still.
TEST_F(GameBoardHintsHandlerTest, TheWaitStartsOnlyOnceTheBoardIsStill) {
    struct Case {
        const char* name;
        std::function<void(bool)> setBusy;
    };
    const Case cases[] = {
        {"Shuffling", [this](bool busy) { Turns().SetIsShuffleInProgress(busy); }},
        {"AnimatingVisual",
         [this](bool busy) {
             DizAt({1, 1})->Visuals()->GetTransform()->SetLocalPosition(
                 {busy ? 0.4f : 0.0f, 0.0f, 0.0f});
         }},
        {"TravellingDiz",
         [this](bool busy) {
             DizAt({2, 3})->SetNeedMoveToIndices(busy);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(PLAIN_BOARD);
        c.setBusy(true);
        director->StartPlaying();
        RunFor(GameBoardHintsHandler::MAX_WAIT_BEFORE_HINTS + 2.0);
        EXPECT_EQ(outline.shows, 0);
        EXPECT_TRUE(Handler().IsWaiting());
        c.setBusy(false);
        RunFor(GameBoardHintsHandler::MIN_WAIT_BEFORE_HINTS - 0.05);
        EXPECT_EQ(outline.shows, 0);
        RunFor(GameBoardHintsHandler::MAX_WAIT_BEFORE_HINTS -
               GameBoardHintsHandler::MIN_WAIT_BEFORE_HINTS + 0.1);
        EXPECT_EQ(outline.shows, 1);
        director->CleanUp();
        Frame();
    }
}

// What takes a shown hint down, and what starts the wait again.
TEST_F(GameBoardHintsHandlerTest, TurnAndGameEventsStopOrRestartTheHint) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        bool waitsAgain;
    };
    const Case cases[] = {
        {"TurnStarted", [this] { Turns().TurnStarted().Raise(); }, false},
        {"TurnComplete", [this] { Turns().TurnComplete().Raise(false, false, false); }, true},
        {"TurnCompleteWithGameOver", [this] { Turns().TurnComplete().Raise(true, true, false); },
         false},
        {"TurnCompleteWithShuffle", [this] { Turns().TurnComplete().Raise(false, false, true); },
         false},
        {"GameEnded", [this] { director->GameEnded().Raise(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(PLAIN_BOARD);
        RunFor(GameBoardHintsHandler::MAX_WAIT_BEFORE_HINTS + 0.1);
        ASSERT_FALSE(outline.shown.empty());
        ASSERT_FALSE(FlashingCells().empty());
        c.raise();
        EXPECT_TRUE(outline.shown.empty());
        EXPECT_TRUE(FlashingCells().empty());
        EXPECT_TRUE(Visualiser().CurrentHintsAnimators().empty());
        EXPECT_EQ(Handler().IsWaiting(), c.waitsAgain);
        const int showsBefore = outline.shows;
        RunFor(GameBoardHintsHandler::MAX_WAIT_BEFORE_HINTS + 0.1);
        EXPECT_EQ(outline.shows, showsBefore + (c.waitsAgain ? 1 : 0));
        director->CleanUp();
        Frame();
    }
}

// The game's end takes the board with its hint timer: nothing fires on a board that is gone.
TEST_F(GameBoardHintsHandlerTest, TheTimerAndTheHintEndWithTheGame) {
    Play(PLAIN_BOARD);
    RunFor(GameBoardHintsHandler::MAX_WAIT_BEFORE_HINTS + 0.1);
    ASSERT_EQ(outline.shows, 1);
    // The next wait runs when the game is torn down.
    Handler().StartHintCommand();
    ASSERT_TRUE(Handler().IsWaiting());
    GameBoardHintsHandler* handler = board->HintsHandler();
    director->CleanUp();
    EXPECT_FALSE(handler->IsWaiting());
    EXPECT_FALSE(handler->IsBound());
    // A late raise of the game's events reaches no handler.
    director->GameStartedPlaying().Raise();
    EXPECT_FALSE(director->GameStartedPlaying().HasHandlers());
    RunFor(GameBoardHintsHandler::MAX_WAIT_BEFORE_HINTS + 1.0);
    EXPECT_EQ(outline.shows, 1);
}

// Two power-ups first, then a power-up with a diz, then by the shape's place in the
// shape table; equal entries keep the board's order.
TEST(GameBoardHintsPriorityTest, SortsPairingsThenShapesAndKeepsTies) {
    const auto& shapes = PaintedBoardMatches::GetAllShapes();
    ASSERT_GE(shapes.size(), 2u);
    auto entry = [](int tag) {
        BoardItemPotentialMatch match;
        match.indicesCompletingMatch = IntVector2{tag, 0};
        return match;
    };
    auto plain = [&](int tag, std::size_t shape) {
        BoardItemPotentialMatch match = entry(tag);
        match.potentialMatchShape = &shapes[shape];
        return match;
    };
    auto powerUpWithDiz = [&](int tag) {
        BoardItemPotentialMatch match = entry(tag);
        match.firstPowerUpIndices = IntVector2{tag, 1};
        return match;
    };
    auto twoPowerUps = [&](int tag) {
        BoardItemPotentialMatch match = powerUpWithDiz(tag);
        match.secondPowerUpIndices = IntVector2{tag, 2};
        return match;
    };
    std::vector<BoardItemPotentialMatch> matches = {plain(0, 1), plain(1, 0),    powerUpWithDiz(2),
                                                    plain(3, 0), twoPowerUps(4), powerUpWithDiz(5),
                                                    plain(6, 1), twoPowerUps(7)};
    GameBoardHintsHandler::SortByPriority(matches);
    std::vector<int> order;
    for (const BoardItemPotentialMatch& match : matches)
        order.push_back(match.indicesCompletingMatch->x);
    EXPECT_EQ(order, (std::vector<int>{4, 7, 2, 5, 1, 3, 0, 6}));
}

// The board's own moves: a power-up pairing wins over a plain match; no move, no hint.
TEST_F(GameBoardHintsHandlerTest, TheBestMoveOfTheBoard) {
    struct Case {
        const char* name;
        const char* rows;
        bool expectAny;
        bool expectFirstPowerUp;
        bool expectSecondPowerUp;
    };
    const Case cases[] = {
        {"PlainMatch", PLAIN_BOARD, true, false, false},
        {"PowerUpWithADiz",
         "G B Y P\n"
         "B Y P G\n"
         "Y P G B\n"
         "R R G H",
         true, true, false},
        {"TwoPowerUps",
         "G B Y P\n"
         "B Y P G\n"
         "Y P G B\n"
         "R R D H",
         true, true, true},
        {"NoMove",
         "R G\n"
         "G R",
         false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.rows);
        const std::optional<BoardItemPotentialMatch> best =
            Handler().GetHighestPriorityPotentialMatch();
        ASSERT_EQ(best.has_value(), c.expectAny);
        if (best) {
            EXPECT_EQ(best->firstPowerUpIndices.has_value(), c.expectFirstPowerUp);
            EXPECT_EQ(best->secondPowerUpIndices.has_value(), c.expectSecondPowerUp);
            EXPECT_EQ(best->potentialMatchShape != nullptr, !c.expectFirstPowerUp);
        }
        director->CleanUp();
        Frame();
    }
}

}  // namespace
