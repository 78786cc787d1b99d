/*
 * Drives the play handler with pointer events and touches, and checks when a drag becomes a swap,
 * when it is refused and what each costs. A valid drag exchanges the cells at once, locks the
 * handler while the visuals move, then starts the turn and spends a move. A refused one only
 * wiggles the pair. Either way the drag is used up, and the handler waits for release before it
 * acts again. The last test repeats one drag under the tutorial handler, with different lists of
 * blocked cells.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/input/PlayModeInputHandler.h"
#include "board/input/TutorialModeInputHandler.h"
#include "board/level/GoalData.h"
#include "engine/core/Log.h"
#include "presentation/commands/DizSwapIndicesAndAnimateVisuals.h"
#include "tests/board/turn/TurnTestSupport.h"
#include "tests/support/ExpectLog.h"

namespace {

using Solvane::GamePlay::InputHandler::PlayModeInputHandler;
using solvane::testing::AsciiBoard;
using solvane::testing::RED_ROW_BOARD;
using Log = std::vector<std::string>;

// On the red-row board, swapping (0,1) with (1,1) lines up nothing.
class PlayModeInputHandlerTest : public solvane::testing::TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        MakePlayBoard(RED_ROW_BOARD, {GoalData::ViaColor(30, DizColor::Red)}, 5);
    }
    PlayModeInputHandler& Handler() {
        // Casting to a reference makes a handler of the wrong class throw here, before a test can
        // use it.
        return dynamic_cast<PlayModeInputHandler&>(
            BoardInput().GetInputHandler(GameInputMode::PlayMode));
    }
};

TEST_F(PlayModeInputHandlerTest, AMatchingDragSwapsAndPlaysTheTurnOnce) {
    const std::string before = AsciiBoard::Describe(*board);
    // Kept by pointer so that the later check shows this very diz changed cells, not merely that
    // some red one is there.
    Diz* red = DizAt({3, 0});
    PointerDown({2, 0});
    PointerMove({3, 0});
    // The cells are exchanged when the swap starts; the turn waits for its moves.
    EXPECT_EQ(DizAt({2, 0}), red);
    EXPECT_TRUE(Handler().IsLocked());
    EXPECT_EQ(BoardInput().LastSwipeDirection(), DizDirection::Horizontal);
    EXPECT_TRUE(EventsStartingWith("started").empty());
    // Long enough for the swap's animation to end: the turn has started, the move is spent and the
    // lock is gone.
    RunFor(0.25);
    EXPECT_EQ(EventsStartingWith("started").size(), 1u);
    EXPECT_EQ(State().Moves(), 4);
    EXPECT_FALSE(Handler().IsLocked());

    // Still held, the drag is used up: moving on acts no more.
    RunFor(2.0);
    // These moves reach other cells after the board has had two seconds to play on, so it is the
    // unreleased pointer, not a lock, that keeps them from acting.
    PointerMove({3, 1});
    PointerMove({2, 1});
    RunFor(0.5);
    EXPECT_EQ(EventsStartingWith("started").size(), 1u);
    EXPECT_TRUE(Handler().IsWaitingForMouseRelease());
    PointerUp({2, 1});
    EXPECT_FALSE(Handler().IsWaitingForMouseRelease());
    EXPECT_NE(AsciiBoard::Describe(*board), before);
}

TEST_F(PlayModeInputHandlerTest, ARefusedDragWigglesBothDaviAndSpendsNothing) {
    const std::string before = AsciiBoard::Describe(*board);
    // Set to the opposite of the horizontal drag that follows, so finding Vertical again at the
    // end proves that a refused drag doesn't record its direction.
    BoardInput().SetLastSwipeDirection(DizDirection::Vertical);
    PointerDown({0, 1});
    PointerMove({1, 1});
    EXPECT_TRUE(DizAt({0, 1})->IsVisualAnimating());
    EXPECT_TRUE(DizAt({1, 1})->IsVisualAnimating());
    EXPECT_TRUE(Handler().IsWaitingForMouseRelease());
    // The two checks bracket the wiggle: still moving 0.05 s before its duration is up, at rest
    // 0.05 s after it.
    RunFor(PlayModeInputHandler::_INVALID_ANIMATION_DURATION - 0.05);
    EXPECT_TRUE(DizAt({1, 1})->IsVisualAnimating());
    RunFor(0.1);
    EXPECT_FALSE(DizAt({0, 1})->IsVisualAnimating());
    EXPECT_FALSE(DizAt({1, 1})->IsVisualAnimating());
    EXPECT_EQ(AsciiBoard::Describe(*board), before);
    EXPECT_EQ(State().Moves(), 5);
    EXPECT_TRUE(EventsStartingWith("started").empty());
    EXPECT_EQ(BoardInput().LastSwipeDirection(), DizDirection::Vertical);

    // Moving back while still held does not wiggle again.
    PointerMove({0, 1});
    EXPECT_FALSE(DizAt({0, 1})->IsVisualAnimating());
    PointerUp({0, 1});
}

TEST_F(PlayModeInputHandlerTest, TouchesOnMovingVisualsAreIgnored) {
    // The wiggle moves (0,1) and (1,1); a drag from (1,1) now starts nothing,
    // while a drag between resting davi elsewhere still plays, and makes the
    // wiggling davi fall.
    Drag({0, 1}, {1, 1});
    Frame();
    ASSERT_TRUE(DizAt({1, 1})->IsVisualAnimating());
    BoardInput().OnDizTouched(DizAt({1, 1}));
    // No swiper means the touch on the moving diz was dropped and didn't begin a drag.
    EXPECT_EQ(Handler().Swiper(), nullptr);
    Drag({2, 0}, {3, 0});
    RunFor(0.3);
    // One move gone from five: the refused drag was free and only the second one counted.
    EXPECT_EQ(State().Moves(), 4);
    // The wiggling davi fell in that turn, and still came to rest on their cells.
    RunFor(3.0);
    EXPECT_FALSE(board->HasAnimatingDavi());
    EXPECT_FALSE(Turns().IsTurnInProgress());
}

TEST_F(PlayModeInputHandlerTest, NothingStartsOnceTheGameIsOver) {
    const std::string before = AsciiBoard::Describe(*board);
    // With no moves left, both ways of starting a turn are tried, the drag and the double tap.
    State().SetMoves(0);
    Drag({2, 0}, {3, 0});
    BoardInput().OnDizDoubleClicked(DizAt({2, 0}));
    RunFor(0.5);
    EXPECT_EQ(AsciiBoard::Describe(*board), before);
    EXPECT_TRUE(EventsStartingWith("started").empty());
}

TEST_F(PlayModeInputHandlerTest, ADiagonalNeighbourKeepsTheDragGoing) {
    BoardInput().OnDizTouched(DizAt({2, 0}));
    // Column and row both differ by one from (2,0), so this is no swap partner. The first diz
    // stays the swiper, and the touch on (3,0), one column away in the same row, then completes
    // the swap.
    BoardInput().OnDizTouched(DizAt({3, 1}));
    EXPECT_EQ(Handler().Swiper(), DizAt({2, 0}));
    EXPECT_FALSE(Handler().IsWaitingForMouseRelease());
    BoardInput().OnDizTouched(DizAt({3, 0}));
    RunFor(0.3);
    EXPECT_EQ(State().Moves(), 4);
}

TEST_F(PlayModeInputHandlerTest, ASwapOfADizWithItselfIsRefusedAtOnce) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         "Ack! A null ref! Or SAME diz? Can't swap!");
    const std::string before = AsciiBoard::Describe(*board);
    engine::ScopedLogCapture capture;
    bool completed = false;
    auto swap =
        std::make_shared<DizSwapIndicesAndAnimateVisuals>(board, DizAt({0, 0}), DizAt({0, 0}));
    swap->CompleteEvent().Add(
        [&completed](KeloDesignPatterns::Command::Command&) { completed = true; });
    swap->Execute();
    // No time has passed since Execute, so the refusal must complete at once; otherwise whatever
    // waits for the swap would never go on.
    EXPECT_TRUE(completed);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error,
                                  DizSwapIndicesAndAnimateVisuals::CANNOT_SWAP_MESSAGE));
    EXPECT_EQ(AsciiBoard::Describe(*board), before);
}

// The tutorial handler: play limited to the cells the tutorial step allows.
struct TutorialCase {
    const char* name;
    // Absent and empty are opposites: without a list every drag is refused, while an empty list
    // blocks no cell.
    std::optional<std::vector<IntVector2>> blockList;
    bool dragPlays;
};

class TutorialModeInputHandlerTest : public solvane::testing::TurnFixture,
                                     public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialModeInputHandlerTest, OnlyDaviOutsideTheBlockListReact) {
    MakePlayBoard(RED_ROW_BOARD, {GoalData::ViaColor(30, DizColor::Red)}, 5);
    inputManager->SetCurrentInputMode(GameInputMode::TutorialMode);
    BoardInput().SetIdxBlockList(GetParam().blockList);
    // The same drag serves every case. Blocking only (3,0), the cell dragged onto, is enough to
    // refuse it, so both ends have to be free.
    Drag({2, 0}, {3, 0});
    RunFor(0.3);
    EXPECT_EQ(State().Moves(), GetParam().dragPlays ? 4 : 5);
    // The tutorial's handler is not the play handler: its drag is its own.
    EXPECT_NE(&BoardInput().GetInputHandler(GameInputMode::TutorialMode),
              &BoardInput().GetInputHandler(GameInputMode::PlayMode));
}

INSTANTIATE_TEST_SUITE_P(
    Tutorial, TutorialModeInputHandlerTest,
    ::testing::Values(
        TutorialCase{"NoBlockListRefusesEverything", std::nullopt, false},
        TutorialCase{"AnEmptyBlockListAllowsEverything", std::vector<IntVector2>{}, true},
        TutorialCase{"OtherCellsBlockedStillPlay", std::vector<IntVector2>{{0, 0}, {1, 1}}, true},
        TutorialCase{"ABlockedDizRefusesTheDrag", std::vector<IntVector2>{{3, 0}}, false}),
    [](const ::testing::TestParamInfo<TutorialCase>& info) { return info.param.name; });

}  // namespace
