#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/game/LevelAnalyticsTracker.h"
#include "board/level/GoalData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "tests/board/turn/TurnTestSupport.h"

namespace {

using solvane::testing::FRAME_SLACK;
using solvane::testing::RED_ROW_BOARD;
using Log = std::vector<std::string>;

// No swap of this board lines anything up.
constexpr const char* NO_MOVE_BOARD =
    "R G B Y\n"
    "B Y R G\n"
    "R G B Y\n"
    "B Y R G";
// Three davi in a row can never offer a move without already matching.
constexpr const char* HOPELESS_BOARD = "R G B";

enum class Opening { Swap, TurnOnBoardAsItIs };

struct TurnScenario {
    const char* name;
    const char* rows;
    int redGoal;
    int moves;
    Opening opening;
    // The turn events, the board's sounds and the director's result, in order.
    Log log;
    int movesLeft;
    GameInputMode finalMode;
};

class TurnScenarioTest : public solvane::testing::TurnFixture,
                         public ::testing::WithParamInterface<TurnScenario> {
protected:
    Log TurnLog() const {
        Log log;
        for (const std::string& entry : Events())
            if (entry.rfind("cleared", 0) != 0 && entry.rfind("moves", 0) != 0)
                log.push_back(entry);
        return log;
    }
    // When the turn's last end-of-turn run happened: the board had settled.
    double SettledAt() const {
        double settled = -1.0;
        for (const Entry& entry : events)
            if (entry.what.rfind("complete", 0) == 0)
                settled = entry.time;
        return settled;
    }
};

TEST_P(TurnScenarioTest, EventsResultAndItsTiming) {
    const TurnScenario& scenario = GetParam();
    MakePlayBoard(scenario.rows, {GoalData::ViaColor(scenario.redGoal, DizColor::Red)},
                  scenario.moves);
    const double startedAt = engine::Time::ElapsedTimeAsDouble();
    if (scenario.opening == Opening::Swap)
        Drag({2, 0}, {3, 0});
    else
        Turns().CompleteGameBoardTurn();
    RunFor(8.0);

    EXPECT_EQ(TurnLog(), scenario.log);
    EXPECT_EQ(State().Moves(), scenario.movesLeft);
    EXPECT_EQ(inputManager->CurrentInputMode(), scenario.finalMode);
    EXPECT_FALSE(Turns().IsTurnInProgress());
    EXPECT_FALSE(Turns().LastTurnReachedCascadeLimit());
    if (scenario.opening == Opening::Swap) {
        // The turn begins when the swap has moved both davi.
        EXPECT_NEAR(TimeOf("started") - startedAt, 0.225, FRAME_SLACK);
        EXPECT_GE(Turns().LastTurnCascadeCount(), 2);
    }
    if (TimeOf("won") >= 0) {
        EXPECT_NEAR(TimeOf("won") - SettledAt(), 0.5, FRAME_SLACK);
    }
    if (TimeOf("lost") >= 0) {
        EXPECT_NEAR(TimeOf("sfx GameOver"), SettledAt(), FRAME_SLACK);
        EXPECT_NEAR(TimeOf("lost") - TimeOf("sfx GameOver"), 0.5, FRAME_SLACK);
    }
}

// A swap's match sounds the turn's first match sound once its break plays.
const Log WON{"started", "complete 110", "sfx Match_01", "complete 110", "won"};
const Log LOST{"started", "complete 100", "sfx Match_01", "complete 100", "sfx GameOver", "lost"};
const Log LOST_WITHOUT_A_MATCH{"started", "complete 100", "complete 100", "sfx GameOver", "lost"};

INSTANTIATE_TEST_SUITE_P(
    Turns, TurnScenarioTest,
    ::testing::Values(TurnScenario{"NormalTurn", RED_ROW_BOARD, 30, 5, Opening::Swap,
                                   Log{"started", "complete 000", "sfx Match_01", "complete 000"},
                                   4, GameInputMode::PlayMode},
                      TurnScenario{"WinWithMovesLeft", RED_ROW_BOARD, 3, 5, Opening::Swap, WON, 4,
                                   GameInputMode::LockedMode},
                      // The last move reaches the goal: a win, never a loss.
                      TurnScenario{"WinOnTheLastMove", RED_ROW_BOARD, 3, 1, Opening::Swap, WON, 0,
                                   GameInputMode::LockedMode},
                      TurnScenario{"LossOnTheLastMove", RED_ROW_BOARD, 30, 1, Opening::Swap, LOST,
                                   0, GameInputMode::LockedMode},
                      // The shuffle locks input until it has played, then a turn of its own
                      // that spends no move resolves the new board.
                      TurnScenario{"NoMoveLeftShuffles", NO_MOVE_BOARD, 30, 5,
                                   Opening::TurnOnBoardAsItIs,
                                   Log{"started", "complete 101", "complete 101", "sfx Shuffle",
                                       "started", "complete 000", "complete 000"},
                                   5, GameInputMode::PlayMode},
                      // Neither a shuffle nor a repaint finds a move: the level ends as a loss.
                      TurnScenario{"NoArrangementEndsTheLevel", HOPELESS_BOARD, 30, 5,
                                   Opening::TurnOnBoardAsItIs, LOST_WITHOUT_A_MATCH, 5,
                                   GameInputMode::LockedMode}),
    [](const ::testing::TestParamInfo<TurnScenario>& info) { return info.param.name; });

class GameBoardTurnPreformerTest : public solvane::testing::TurnFixture {};

TEST_F(GameBoardTurnPreformerTest, TheShuffleIsCountedAndLeavesAMoveWithoutAMatch) {
    MakePlayBoard(NO_MOVE_BOARD, {GoalData::ViaColor(30, DizColor::Red)}, 5);
    ASSERT_FALSE(board->ConnectionsAvailable());
    Turns().CompleteGameBoardTurn();
    EXPECT_TRUE(Turns().IsShuffleInProgress());
    EXPECT_FALSE(Turns().IsGameOn());
    EXPECT_EQ(inputManager->CurrentInputMode(), GameInputMode::LockedMode);
    RunFor(3.0);
    EXPECT_FALSE(Turns().IsShuffleInProgress());
    EXPECT_TRUE(Turns().IsGameOn());
    EXPECT_EQ(director->AnalyticsTracker().Shuffles(), 1);
    EXPECT_TRUE(board->ConnectionsAvailable());
    EXPECT_TRUE(board->HasNoMatches());
}

TEST_F(GameBoardTurnPreformerTest, AGoalReachedAfterTheLossWasNoticedStillWins) {
    // The swap clears three of four reds with the last move: the loss is noticed
    // when the board settles. The fourth red arrives during the loss's pause, as
    // a goal reported by a late reveal animation does.
    MakePlayBoard(RED_ROW_BOARD, {GoalData::ViaColor(4, DizColor::Red)}, 1);
    Drag({2, 0}, {3, 0});
    while (TimeOf("sfx GameOver") < 0 && engine::Time::ElapsedTimeAsDouble() < 5.0)
        Frame();
    ASSERT_GE(TimeOf("sfx GameOver"), 0.0);
    ASSERT_FALSE(State().AllGoalsReached());
    director->BoardItemCleared(BoardItemType::ClassicDiz, DizColor::Red, true);
    RunFor(3.0);
    EXPECT_EQ(EventsStartingWith("won"), Log{"won"});
    EXPECT_TRUE(EventsStartingWith("lost").empty());
    EXPECT_TRUE(Turns().IsGameWon());
    EXPECT_FALSE(Turns().IsGameLost());
}

TEST_F(GameBoardTurnPreformerTest, OverlappingTurnsEachEndOnce) {
    // Two swaps far apart: the second starts while the first one's davi still
    // fall. Column 3 keeps a move through both ((3,0) with (3,1)), so no shuffle
    // joins in.
    MakePlayBoard(
        "G B Y G G B Y P\n"
        "B Y P G B Y P G\n"
        "Y P G B Y P G B\n"
        "R R G R B B Y B",
        {GoalData::ViaColor(30, DizColor::Red)}, 10);
    Drag({2, 0}, {3, 0});
    RunFor(0.3);
    ASSERT_EQ(EventsStartingWith("started").size(), 1u);
    ASSERT_TRUE(board->HasAnimatingDavi());
    Drag({6, 0}, {7, 0});
    RunFor(0.3);
    EXPECT_EQ(EventsStartingWith("started").size(), 2u);
    EXPECT_TRUE(Turns().IsTurnInProgress());
    RunFor(6.0);
    EXPECT_FALSE(Turns().IsTurnInProgress());
    EXPECT_EQ(EventsStartingWith("complete").size(), 4u);
    EXPECT_EQ(State().Moves(), 8);
}

// What happens to the game while a swap's davi are still moving.
struct DuringTheSwap {
    const char* name;
    std::function<void(solvane::testing::TurnFixture&)> change;
    int movesLeft;
};

class QueuedSwapTest : public solvane::testing::TurnFixture,
                       public ::testing::WithParamInterface<DuringTheSwap> {};

TEST_P(QueuedSwapTest, RechecksTheGameBeforeItSpendsAMove) {
    MakePlayBoard(RED_ROW_BOARD, {GoalData::ViaColor(30, DizColor::Red)}, 5);
    Drag({2, 0}, {3, 0});
    RunFor(0.1);
    GetParam().change(*this);
    const std::size_t turnsBefore = EventsStartingWith("started").size();
    RunFor(2.0);
    // No move spent (and no exception for one spent with none left), and no
    // turn on the swapped davi.
    EXPECT_EQ(State().Moves(), GetParam().movesLeft);
    EXPECT_EQ(EventsStartingWith("started").size(), turnsBefore);
    EXPECT_FALSE(Turns().IsTurnInProgress());
}

INSTANTIATE_TEST_SUITE_P(
    Turns, QueuedSwapTest,
    ::testing::Values(DuringTheSwap{"NoMoveLeft",
                                    [](solvane::testing::TurnFixture& f) { f.State().SetMoves(0); },
                                    0},
                      // The claw takes the red diz that the swap moved into (2,0).
                      DuringTheSwap{"ASwappedDizLeftTheBoard",
                                    [](solvane::testing::TurnFixture& f) {
                                        f.Turns().PerformGameBoardTurnViaIgpuClaw(f.DizAt({2, 0}));
                                    },
                                    5}),
    [](const ::testing::TestParamInfo<DuringTheSwap>& info) { return info.param.name; });

TEST_F(GameBoardTurnPreformerTest, DroppingTheBoardCancelsItsWaitingSequences) {
    MakePlayBoard(RED_ROW_BOARD, {GoalData::ViaColor(3, DizColor::Red)}, 5);
    Drag({2, 0}, {3, 0});
    RunFor(0.3);
    ASSERT_EQ(EventsStartingWith("complete").size(), 1u);
    // The end-of-turn wait and the win's wait are pending.
    EXPECT_GE(Turns().RunningSequenceCount(), 2u);
    engine::Object::Destroy(board->GetGameObject());
    RunFor(3.0);
    EXPECT_EQ(EventsStartingWith("complete").size(), 1u);
    EXPECT_TRUE(EventsStartingWith("won").empty());
}

}  // namespace
