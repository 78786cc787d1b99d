/*
 * Tests the running state of one game: the moves left and the progress of each goal, both started
 * from the level's content. Cleared board items go in as a kind and a colour, advance the unmet
 * goals that count them, and come out again as goal events; changes to the move count raise events
 * of their own. Most tests subscribe to those events and compare them with the state read back.
 * The order of events matters, because listeners may check for a win or clear another item while
 * one is being raised. The level itself is shared between games and must stay as authored.
 */
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/GoalData.h"
#include "board/level/LevelData.h"
#include "engine/core/Exceptions.h"
#include "flow/game/GameInfo.h"
#include "flow/game/GameStateManager.h"
#include "foundation/text/EnumUtils.h"
#include "tests/support/ExpectThrows.h"

using KeloUtilities::EnumUtils;
using T = BoardItemType;
using C = DizColor;

namespace {

using solvane::testing::ExpectThrows;

// Only moves and goals are filled in, as the state manager tests need nothing else. The pointer is
// returned so that a test can keep the level and start several games from it.
std::shared_ptr<LevelData> MakeLevel(int moves, std::vector<GoalData> goals) {
    auto level = std::make_shared<LevelData>();
    level->SetMoves(moves);
    level->SetGoals(std::move(goals));
    return level;
}

GameInfo InfoFor(std::shared_ptr<const LevelData> level) {
    return GameInfo("Level_Test", std::move(level), 4, 1);
}

// Every event of a state manager, in the order raised.
struct EventLog {
    // The goal state is stored by value, so an entry keeps the progress it had when the event was
    // raised, even if the goal advances later.
    struct GoalEvent {
        GoalProgress::GoalProgressState state;
        bool updateVisuals;
    };
    std::vector<std::pair<int, bool>> moves;
    std::vector<GoalEvent> goals;

    // The handlers capture the address of this log, so it has to stay in place while the watched
    // manager raises events. Assigning a fresh EventLog to it empties the lists without breaking
    // the link.
    void Watch(GameStateManager& state) {
        state.MovesChanged().Add(
            [this](int value, bool visuals) { moves.emplace_back(value, visuals); });
        state.GoalChanged().Add([this](GoalProgress::GoalProgressState goal, bool visuals) {
            goals.push_back({std::move(goal), visuals});
        });
    }
};

TEST(GameStateManagerTest, StartsWithTheLevelsMovesAndUnmetGoals) {
    GameStateManager state(InfoFor(
        MakeLevel(12, {GoalData::ViaColor(5, C::Red), GoalData::ViaBoardItemType(3, T::IceTile)})));

    EXPECT_EQ(state.Moves(), 12);
    EXPECT_TRUE(state.AbleToMakeMove());
    EXPECT_EQ(state.OriginalGameInfo().LevelId(), "Level_Test");
    // Goals keep the order of the level's list, which later tests rely on when they address goals
    // by index.
    ASSERT_EQ(state.GetGoalProgress().size(), 2u);
    EXPECT_EQ(state.GetGoalProgress()[0].TargetGoal(), GoalData::ViaColor(5, C::Red));
    EXPECT_EQ(state.GetGoalProgress()[1].TargetGoal(), GoalData::ViaBoardItemType(3, T::IceTile));
    for (const GoalProgress& goal : state.GetGoalProgress()) {
        EXPECT_EQ(goal.Progress(), 0);
        EXPECT_FALSE(goal.HasMetGoalTarget());
    }
    EXPECT_FALSE(state.AllGoalsReached());
}

TEST(GameStateManagerTest, ALevelWithoutMovesCannotMove) {
    // Zero is a valid number of moves to start with; it only means that no move can be made.
    GameStateManager state(InfoFor(MakeLevel(0, {})));
    EXPECT_EQ(state.Moves(), 0);
    EXPECT_FALSE(state.AbleToMakeMove());
    // No goals at all counts as every goal reached.
    EXPECT_TRUE(state.AllGoalsReached());
}

TEST(GameStateManagerTest, ALevelWithoutContentIsRefused) {
    // A null level is refused by the constructor, so a state manager without content never comes
    // to exist and later calls need not check for it.
    EXPECT_THROW(GameStateManager(GameInfo("Level_Empty", nullptr, 1, 1)),
                 engine::ArgumentNullException);
}

TEST(GameStateManagerTest, UsingMovesCountsDownToZeroAndNoFurther) {
    GameStateManager state(InfoFor(MakeLevel(2, {})));
    EventLog log;
    log.Watch(state);

    state.UseMove();
    state.UseMove();
    EXPECT_EQ(state.Moves(), 0);
    EXPECT_FALSE(state.AbleToMakeMove());

    // The third use of two moves throws before anything changes: the count stays at 0, and the log
    // below holds only the events for 1 and 0.
    ExpectThrows<engine::NotSupportedException>([&] { state.UseMove(); },
                                                "Can't use a move when you have none left");
    EXPECT_EQ(state.Moves(), 0);
    EXPECT_EQ(log.moves, (std::vector<std::pair<int, bool>>{{1, true}, {0, true}}));
}

TEST(GameStateManagerTest, SettingMovesRaisesOnlyOnChangeAndNeverGoesNegative) {
    GameStateManager state(InfoFor(MakeLevel(5, {})));
    EventLog log;
    log.Watch(state);

    // The level already starts at 5, so setting 5 again is no change and raises nothing.
    state.SetMoves(5);
    EXPECT_TRUE(log.moves.empty());

    // AddMoves and AddMove both build on the current count: 5 + 3 = 8, then 9, with one event
    // each.
    state.AddMoves(3);
    state.AddMove();
    // Three refused values: a direct -1, 9 - 10 = -1, and 9 plus the largest int, which does not
    // fit in an int and must be caught before the addition. The count is still 9 afterwards and
    // the log shows no event for them.
    EXPECT_THROW(state.SetMoves(-1), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(state.AddMoves(-10), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(state.AddMoves(std::numeric_limits<int>::max()),
                 engine::ArgumentOutOfRangeException);
    EXPECT_EQ(state.Moves(), 9);

    // A reset returns to the level's 5 moves, not to 9, and raises an event like any other change.
    state.ResetState();
    EXPECT_EQ(state.Moves(), 5);
    EXPECT_EQ(log.moves, (std::vector<std::pair<int, bool>>{{8, true}, {9, true}, {5, true}}));
}

// One item after another against three goals: a red colour goal of 3, a classic-diz goal of
// 2 and a tile goal of 1. Each step lists the goal events it must raise, in goal order.
TEST(GameStateManagerTest, ClearedItemsAdvanceEveryCountingGoalAndStopAtTheAmount) {
    GameStateManager state(InfoFor(
        MakeLevel(20, {GoalData::ViaColor(3, C::Red), GoalData::ViaBoardItemType(2, T::ClassicDiz),
                       GoalData::ViaBoardItemType(1, T::ALL_TILES)})));
    // The goal is an index into the level's goal list, and the progress is the value expected
    // after the step.
    struct Expected {
        std::size_t goal;
        int progress;
    };
    // The steps build on each other, so their order cannot be changed without working out the
    // numbers again. Only the steps that leave every goal met have to set the last field.
    struct Step {
        T kind;
        C color;
        bool updateVisuals;
        std::vector<Expected> events;
        bool allReachedAfter = false;
    };
    // The first red classic diz counts for the colour goal and the classic goal, giving two
    // events. The blue one brings the classic goal to 2 of 2. The chain tile meets the tile goal,
    // so the ice tile after it raises nothing, and an empty space counts for no goal. The red
    // meteor diz counts by colour alone and completes the last goal at 3 of 3. The final item
    // would fit two goals, but both are met.
    const Step steps[] = {
        {T::ClassicDiz, C::Red, false, {{0, 1}, {1, 1}}},
        {T::ClassicDiz, C::Blue, true, {{1, 2}}},
        // The classic goal is met: only the colour goal takes this one.
        {T::ClassicDiz, C::Red, false, {{0, 2}}},
        {T::ChainTile, C::None, true, {{2, 1}}},
        {T::IceTile, C::None, false, {}},
        {T::EmptyBoardSpace, C::None, false, {}},
        {T::MeteorDiz, C::Red, false, {{0, 3}}, true},
        {T::ClassicDiz, C::Red, false, {}, true},
    };
    // The targets are copied before any item is applied, so an event can be matched to its goal by
    // value.
    const GoalData goals[] = {state.GetGoalProgress()[0].TargetGoal(),
                              state.GetGoalProgress()[1].TargetGoal(),
                              state.GetGoalProgress()[2].TargetGoal()};

    EventLog log;
    log.Watch(state);
    for (const Step& step : steps) {
        SCOPED_TRACE(EnumUtils::ToString(step.kind) + " " + EnumUtils::ToString(step.color));
        log = EventLog{};
        state.ApplyClearedBoardItemToGoals(step.kind, step.color, step.updateVisuals);

        ASSERT_EQ(log.goals.size(), step.events.size());
        for (std::size_t i = 0; i < step.events.size(); ++i) {
            EXPECT_EQ(log.goals[i].state.targetGoal, goals[step.events[i].goal]);
            EXPECT_EQ(log.goals[i].state.progress, step.events[i].progress);
            // The flag is passed through to the event unchanged, so the caller decides whether a
            // listener updates its visuals.
            EXPECT_EQ(log.goals[i].updateVisuals, step.updateVisuals);
        }
        // Clearing items leaves the move count alone; spending a move is a separate call.
        EXPECT_TRUE(log.moves.empty());
        EXPECT_EQ(state.AllGoalsReached(), step.allReachedAfter);
    }
    // Four red and four classic items went in against amounts of 3 and 2, so equality here shows
    // that progress stops at the amount and does not run past it.
    for (const GoalProgress& goal : state.GetGoalProgress())
        EXPECT_EQ(goal.Progress(), goal.TargetGoal().Amount());
}

TEST(GameStateManagerTest, ListenersSeeEveryGoalOfTheItemApplied) {
    // The last red diz completes both goals; the win check may run from either event.
    GameStateManager state(InfoFor(MakeLevel(
        5, {GoalData::ViaColor(1, C::Red), GoalData::ViaBoardItemType(1, T::ClassicDiz)})));
    std::vector<bool> reachedWhenRaised;
    // Both entries must be true: the progress of both goals is written before the first event goes
    // out. If each goal were updated and raised in turn, the first listener would still see an
    // unmet goal and report false.
    state.GoalChanged().Add([&](GoalProgress::GoalProgressState, bool) {
        reachedWhenRaised.push_back(state.AllGoalsReached());
    });
    state.ApplyClearedBoardItemToGoals(T::ClassicDiz, C::Red, false);
    EXPECT_EQ(reachedWhenRaised, (std::vector<bool>{true, true}));
}

TEST(GameStateManagerTest, AListenerThatClearsAnotherItemLeavesTheFirstWalkWhole) {
    // The red diz changes both goals; the first event's listener clears a blue
    // classic diz, which changes the second goal again. Each item's changes are
    // raised in goal order, the inner item's inside the outer one's walk, and the
    // outer walk still reaches its second goal.
    GameStateManager state(InfoFor(MakeLevel(
        5, {GoalData::ViaColor(2, C::Red), GoalData::ViaBoardItemType(3, T::ClassicDiz)})));
    std::vector<std::pair<C, int>> raised;  // goal colour (None for the kind goal), progress
    bool clearedInside = false;
    // The red diz brings both goals to 1, and the first event reports red at 1. Its listener
    // clears the blue diz, which brings the classic goal to 2 and raises that. The outer walk then
    // goes on to its second goal and reports the progress of that moment, 2 again rather than 1.
    // The flag limits this to one inner item.
    state.GoalChanged().Add([&](GoalProgress::GoalProgressState goal, bool) {
        raised.emplace_back(goal.targetGoal.GetColor(), goal.progress);
        if (!clearedInside) {
            clearedInside = true;
            state.ApplyClearedBoardItemToGoals(T::ClassicDiz, C::Blue, false);
        }
    });
    state.ApplyClearedBoardItemToGoals(T::ClassicDiz, C::Red, false);
    const std::vector<std::pair<C, int>> expected = {{C::Red, 1}, {C::None, 2}, {C::None, 2}};
    EXPECT_EQ(raised, expected);
    // Later items are counted as before, through the kept list.
    raised.clear();
    // Red goes from 1 to 2 and the classic goal from 2 to 3, one event each, so the nested call
    // left nothing behind that would repeat or drop an event.
    state.ApplyClearedBoardItemToGoals(T::ClassicDiz, C::Red, false);
    EXPECT_EQ(raised, (std::vector<std::pair<C, int>>{{C::Red, 2}, {C::None, 3}}));
}

TEST(GameStateManagerTest, AMetGoalNoLongerCountsAsProgress) {
    GameStateManager state(InfoFor(MakeLevel(5, {GoalData::ViaColor(1, C::Green)})));
    EXPECT_TRUE(state.DoesClearedItemProgressAnyGoal(T::ClassicDiz, C::Green));
    EXPECT_FALSE(state.DoesClearedItemProgressAnyGoal(T::ClassicDiz, C::Blue));
    // One green diz meets the goal of 1. The same question that was true before is now false,
    // because a met goal takes no more items.
    state.ApplyClearedBoardItemToGoals(T::ClassicDiz, C::Green, false);
    EXPECT_FALSE(state.DoesClearedItemProgressAnyGoal(T::ClassicDiz, C::Green));
}

TEST(GameStateManagerTest, GoalLookupsMatchExactly) {
    GameStateManager state(InfoFor(MakeLevel(
        5, {GoalData::ViaBoardItemType(4, T::AnchorDiz | T::ClassicDiz),
            GoalData::ViaBoardItemType(2, T::AnchorDiz), GoalData::ViaColor(3, C::NORMAL_COLORS),
            GoalData::ViaColor(6, C::Blue), GoalData::ViaBoardItemType(7, T::AnchorDiz)})));
    // Plain auto would copy a container, so the address checks below hold only because
    // GetGoalProgress gives a view of the manager's own goals.
    const auto goals = state.GetGoalProgress();

    // The whole set of flags must be equal. Goal 0 contains AnchorDiz but also ClassicDiz, so it
    // is passed over; goals 1 and 4 both match, and the first one is returned.
    EXPECT_EQ(state.GetGoalProgressByBoardItemType(T::AnchorDiz), &goals[1]);
    // ClassicDiz occurs only as part of goal 0, so nothing matches. The colours below work alike:
    // Blue finds goal 3 and not the wider goal 2, and Red finds none.
    EXPECT_EQ(state.GetGoalProgressByBoardItemType(T::ClassicDiz), nullptr);
    EXPECT_EQ(state.GetGoalProgressByColor(C::Blue), &goals[3]);
    EXPECT_EQ(state.GetGoalProgressByColor(C::Red), nullptr);
}

// The expected amounts run parallel to the goals, one for each, including goals that must keep
// their authored amount.
struct SpreadableCase {
    const char* name;
    std::vector<GoalData> goals;
    std::vector<int> expectedAmounts;
};

// A board of 10 empty spaces, 4 soil spaces, 3 grass spaces and 2 gaps.
std::vector<T> SpreadableBoard() {
    // The order of the spaces plays no part in the expected amounts, only how many there are of
    // each kind.
    std::vector<T> spaces;
    spaces.insert(spaces.end(), 10, T::EmptyBoardSpace);
    spaces.insert(spaces.end(), 4, T::SoilSpace);
    spaces.insert(spaces.end(), 3, T::GrassSpace);
    spaces.insert(spaces.end(), 2, T::GapSpace);
    return spaces;
}

TEST(GameStateManagerTest, SpreadableGoalsAreSizedFromTheBoardForThisGameOnly) {
    // A soil goal is sized to the 10 empty spaces. A grass goal gets those plus the 4 soil spaces,
    // 14; the 3 grass spaces and 2 gaps are not counted. A goal for both kinds ends with the grass
    // amount, 14. Of two soil goals only the last is sized, so the first keeps its 5. Colour goals
    // and other kinds are left as they are.
    const SpreadableCase cases[] = {
        {"soil and grass",
         {GoalData::ViaBoardItemType(1, T::SoilSpace), GoalData::ViaBoardItemType(1, T::GrassSpace),
          GoalData::ViaColor(9, C::Red)},
         {10, 14, 9}},
        {"no spreadable goal", {GoalData::ViaBoardItemType(8, T::IceTile)}, {8}},
        {"one goal takes both roles",
         {GoalData::ViaBoardItemType(1, T::SoilSpace | T::GrassSpace)},
         {14}},
        {"the last soil goal wins",
         {GoalData::ViaBoardItemType(5, T::SoilSpace), GoalData::ViaBoardItemType(6, T::SoilSpace)},
         {5, 10}},
        {"a colour goal is never sized", {GoalData::ViaColor(3, C::ALL_COLORS)}, {3}},
    };
    for (const SpreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto level = MakeLevel(10, c.goals);
        GameStateManager state(InfoFor(level));
        const std::vector<T> board = SpreadableBoard();
        state.AutoCalculateSpreadableGoalAmount(board);

        ASSERT_EQ(state.GetGoalProgress().size(), c.expectedAmounts.size());
        for (std::size_t i = 0; i < c.expectedAmounts.size(); ++i)
            EXPECT_EQ(state.GetGoalProgress()[i].TargetGoal().Amount(), c.expectedAmounts[i]);
        // The level keeps its authored goals, and the next game of it starts from them.
        EXPECT_EQ(level->Goals(), c.goals);
        // The second manager is built from the same level object, so it would show the sized
        // amounts if the first game had written to the shared goals.
        GameStateManager nextGame(InfoFor(level));
        for (std::size_t i = 0; i < c.goals.size(); ++i)
            EXPECT_EQ(nextGame.GetGoalProgress()[i].TargetGoal().Amount(), c.goals[i].Amount());
    }
}

TEST(GameStateManagerTest, ASoilGoalOnABoardWithoutEmptySpacesIsMetAtOnce) {
    GameStateManager state(InfoFor(MakeLevel(10, {GoalData::ViaBoardItemType(5, T::SoilSpace)})));
    ASSERT_TRUE(state.HasSoilGoal());
    EXPECT_FALSE(state.HasGrassGoal());
    // Six soil spaces and no empty one give an amount of 0. Progress of 0 already reaches that, so
    // the goal counts as met without any item cleared.
    const std::vector<T> board(6, T::SoilSpace);
    state.AutoCalculateSpreadableGoalAmount(board);
    EXPECT_EQ(state.GetGoalProgress()[0].TargetGoal().Amount(), 0);
    EXPECT_TRUE(state.AllGoalsReached());
}

TEST(GameStateManagerTest, SavedStatesCompareMovesAndEveryGoal) {
    const auto level =
        MakeLevel(7, {GoalData::ViaColor(3, C::Red), GoalData::ViaColor(3, C::Blue)});
    GameStateManager state(InfoFor(level));
    GameStateManager other(InfoFor(level));
    // Two separate managers over one level compare equal, so saved states are compared by content
    // and not by which game they came from.
    EXPECT_EQ(state.GetSavedGameState(), other.GetSavedGameState());

    state.ApplyClearedBoardItemToGoals(T::ClassicDiz, C::Red, false);
    const GameStateManager::SavedGameState saved = state.GetSavedGameState();
    EXPECT_EQ(saved.moves, 7);
    ASSERT_EQ(saved.goals.size(), 2u);
    EXPECT_EQ(saved.goals[0].progress, 1);
    EXPECT_EQ(saved.goals[1].progress, 0);
    // The other game has seen no red diz yet. Moves are equal at 7, so the difference comes from
    // the goals alone.
    EXPECT_NE(saved, other.GetSavedGameState());

    // The visuals flag differs from the first game's call, yet the states match: the flag only
    // concerns listeners and is not saved.
    other.ApplyClearedBoardItemToGoals(T::ClassicDiz, C::Red, true);
    EXPECT_EQ(saved, other.GetSavedGameState());
    // Goals are equal again and only the moves differ, 7 against 6. The saved copy itself is not
    // affected by anything done to the other game.
    other.UseMove();
    EXPECT_NE(saved, other.GetSavedGameState());
}

}  // namespace
