#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/input/PlayModeInputHandler.h"
#include "board/level/GoalData.h"
#include "tests/board/turn/TurnTestSupport.h"

namespace {

using Solvane::GamePlay::InputHandler::PlayModeInputHandler;
using solvane::testing::TurnFixture;
using Log = std::vector<std::string>;

// Swapping (2,0) with (3,0) lines up three reds. A meteor at (1,2) beside an
// airplane at (2,2); a baby bomb at (0,1); a discoball at (3,1) under a blue
// diz at (3,2), in the one column the red row's turn leaves standing.
constexpr const char* POWER_UP_BOARD =
    "G B Y P\n"
    "B M A B\n"
    "b P G D\n"
    "R R G R";

class PowerUpInputTest : public TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        MakePlayBoard(POWER_UP_BOARD, {GoalData::ViaColor(30, DizColor::Red)}, 5);
    }
    // The log entries of moves spent and items cleared, in order.
    Log MovesAndClears() const {
        Log log;
        for (const std::string& entry : Events())
            if (entry.rfind("moves", 0) == 0 || entry.rfind("cleared", 0) == 0)
                log.push_back(entry);
        return log;
    }
    // How many items were cleared before the move was spent; -1 without a move.
    int ClearedBeforeTheMove() const {
        int cleared = 0;
        for (const std::string& entry : MovesAndClears()) {
            if (entry.rfind("moves", 0) == 0)
                return cleared;
            ++cleared;
        }
        return -1;
    }
};

struct Action {
    const char* name;
    std::function<void(TurnFixture&)> act;
    int movesSpent;
    // Items that leave the board before the move is spent: the pair of a combo
    // goes before its combined power-up is made and hit.
    int clearedBeforeTheMove;
};

class MoveAccountingTest : public PowerUpInputTest, public ::testing::WithParamInterface<Action> {};

TEST_P(MoveAccountingTest, PlayerTurnsSpendOneMoveBeforeAnythingIsHitAndBoostersNone) {
    inventory->SetIgpuNum(IGPUType::Claw, 1);
    inventory->SetIgpuNum(IGPUType::LaserGun, 1);
    GetParam().act(*this);
    RunFor(4.0);
    EXPECT_EQ(State().Moves(), 5 - GetParam().movesSpent);
    EXPECT_FALSE(EventsStartingWith("cleared").empty());
    EXPECT_EQ(ClearedBeforeTheMove(), GetParam().movesSpent ? GetParam().clearedBeforeTheMove : -1);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, MoveAccountingTest,
    ::testing::Values(Action{"Swap",
                             [](TurnFixture& f) {
                                 f.Drag({2, 0}, {3, 0});
                             },
                             1, 0},
                      Action{"DoubleTap",
                             [](TurnFixture& f) {
                                 f.BoardInput().OnDizDoubleClicked(f.DizAt({1, 2}));
                             },
                             1, 0},
                      Action{"Combo",
                             [](TurnFixture& f) {
                                 f.Drag({1, 2}, {2, 2});
                             },
                             1, 2},
                      Action{"Claw",
                             [](TurnFixture& f) {
                                 f.Input().SetCurrentInputMode(
                                     GameInputMode::IgpuClawSelectionMode);
                                 f.BoardInput().OnDizTouched(f.DizAt({0, 3}));
                             },
                             0, 0},
                      Action{"LaserGun",
                             [](TurnFixture& f) {
                                 f.Input().SetCurrentInputMode(
                                     GameInputMode::IgpuLaserGunSelectionMode);
                                 f.BoardInput().OnDizTouched(f.DizAt({0, 3}));
                             },
                             0, 0}),
    [](const ::testing::TestParamInfo<Action>& info) { return info.param.name; });

TEST_F(PowerUpInputTest, APowerUpPairCombinesInTheCellDraggedOnto) {
    Diz* meteor = DizAt({1, 2});
    Diz* airplane = DizAt({2, 2});
    Drag({1, 2}, {2, 2});
    EXPECT_EQ(BoardInput().LastSwipeDirection(), DizDirection::Horizontal);
    RunFor(3.0);
    EXPECT_EQ(State().Moves(), 4);
    EXPECT_EQ(TurnsBeforeAShuffle(), 1u);
    EXPECT_NE(DizAt({1, 2}), meteor);
    EXPECT_NE(DizAt({2, 2}), airplane);
}

TEST_F(PowerUpInputTest, ABabyBombDoesNotCombineButIsSwapped) {
    // The bomb is a power-up outside the combining kinds: dragged onto a plain
    // diz it swaps, and a swap with a power-up always plays.
    Diz* bomb = DizAt({0, 1});
    Drag({0, 1}, {1, 1});
    EXPECT_EQ(DizAt({1, 1}), bomb);
    EXPECT_EQ(BoardInput().LastSwipeDirection(), DizDirection::Horizontal);
    RunFor(3.0);
    EXPECT_EQ(State().Moves(), 4);
}

TEST_F(PowerUpInputTest, ADiscoballSwapPlaysWithoutAMatchAndRemembersTheColour) {
    // The discoball at (3,1) dragged up onto the blue diz at (3,2).
    Drag({3, 1}, {3, 2});
    EXPECT_EQ(BoardInput().LastColorSwiped(), DizColor::Blue);
    EXPECT_EQ(BoardInput().LastSwipeDirection(), DizDirection::Vertical);
    RunFor(3.0);
    EXPECT_EQ(State().Moves(), 4);
}

TEST_F(PowerUpInputTest, ADoubleTapWaitsUntilTheHandlersSwapHasPlayed) {
    Diz* discoball = DizAt({3, 1});
    Drag({2, 0}, {3, 0});
    auto& handler =
        dynamic_cast<PlayModeInputHandler&>(BoardInput().GetInputHandler(GameInputMode::PlayMode));
    ASSERT_TRUE(handler.IsLocked());
    // The discoball is at rest, but the swap has not reached its turn yet.
    BoardInput().OnDizDoubleClicked(discoball);
    EXPECT_EQ(State().Moves(), 5);
    RunFor(0.3);
    EXPECT_EQ(State().Moves(), 4);
    EXPECT_FALSE(handler.IsLocked());
    ASSERT_EQ(DizAt({3, 1}), discoball);
    ASSERT_FALSE(discoball->IsVisualAnimating());
    BoardInput().OnDizDoubleClicked(discoball);
    EXPECT_EQ(State().Moves(), 3);
}

TEST_F(PowerUpInputTest, ADoubleTapOnTheWhiteListOnlyInATutorial) {
    inputManager->SetCurrentInputMode(GameInputMode::TutorialMode);
    BoardInput().SetIdxBlockList(std::vector<IntVector2>{});
    BoardInput().OnDizDoubleClicked(DizAt({1, 2}));
    EXPECT_EQ(State().Moves(), 5);
    BoardInput().SetIdxDoubleClickWhiteList(std::vector<IntVector2>{{1, 2}});
    BoardInput().SetIdxBlockList(std::vector<IntVector2>{{1, 2}});
    BoardInput().OnDizDoubleClicked(DizAt({1, 2}));
    EXPECT_EQ(State().Moves(), 5);
    BoardInput().SetIdxBlockList(std::vector<IntVector2>{});
    BoardInput().OnDizDoubleClicked(DizAt({1, 2}));
    EXPECT_EQ(State().Moves(), 4);
}

}  // namespace
