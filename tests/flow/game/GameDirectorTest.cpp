#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/game/LevelAnalyticsTracker.h"
#include "engine/core/Exceptions.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameInputManager.h"
#include "tests/flow/game/FlowTestSupport.h"
#include "tests/foundation/time/RecordingErrorReporter.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectThrows.h"

using Log = std::vector<std::string>;
using T = BoardItemType;
using C = DizColor;

namespace {

using solvane::testing::ExpectThrows;

// A director with a game of level 7 (two red goals of 2) and a board listening to modes;
// everything the game does lands in one log, in order.
class GameDirectorTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        reports = RecordingErrorReporter::Install();
        director.InitializeWithGameInfo(MakeGameInfo(
            10, {GoalData::ViaColor(2, C::Red), GoalData::ViaBoardItemType(2, T::ClassicDiz)}));
        director.SetGameBoardInstance(MakeModeListener("board", &log));
        inputManager.Init(&director);
        director.GameStartedPlaying().Add([this] { log.push_back("GameStartedPlaying"); });
        director.GameEnded().Add([this](bool didWin) {
            log.push_back(didWin ? "GameEnded(won)" : "GameEnded(lost)");
            log.push_back("breadcrumbs so far: " + std::to_string(reports->breadcrumbs.size()));
        });
    }
    void TearDown() override {
        ErrorReporter::ResetForTesting();
        EngineFixture::TearDown();
    }

    Log ResultBreadcrumbs() const {
        Log results;
        for (const std::string& crumb : reports->breadcrumbs)
            if (crumb.rfind("Game ", 0) == 0)
                results.push_back(crumb);
        return results;
    }

    Log log;
    std::shared_ptr<RecordingErrorReporter> reports;
    GameDirector director;
    GameInputManager inputManager;
};

TEST_F(GameDirectorTest, StartingPlaysAtOnceAndOnlyOnce) {
    EXPECT_FALSE(director.IsRunningGame());
    director.StartGame();
    EXPECT_TRUE(director.IsRunningGame());
    EXPECT_FALSE(director.IsTutorialRunning());
    // The input mode reaches the board before the game announces that play started.
    EXPECT_EQ(log, (Log{"board:PlayMode", "GameStartedPlaying"}));
    EXPECT_EQ(inputManager.CurrentInputMode(), GameInputManager::InputMode::PlayMode);

    ExpectThrows<engine::InvalidOperationException>(
        [&] { director.StartGame(); }, "Tried to start a game when one is already running");
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(GameDirectorTest, TheFirstResultStandsAndALaterOneIsIgnored) {
    struct Case {
        const char* name;
        bool winFirst;
        Log events;
        Log breadcrumbs;
    };
    const Case cases[] = {
        {"won, then lost", true, {"GameEnded(won)", "breadcrumbs so far: 0"}, {"Game Won"}},
        {"lost, then won", false, {"GameEnded(lost)", "breadcrumbs so far: 0"}, {"Game Lost"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDirector game;
        game.InitializeWithGameInfo(MakeGameInfo(5, {}));
        Log events;
        game.GameEnded().Add([&](bool didWin) {
            events.push_back(didWin ? "GameEnded(won)" : "GameEnded(lost)");
            // Raised before the breadcrumb is left.
            events.push_back("breadcrumbs so far: " + std::to_string(ResultBreadcrumbs().size()));
        });
        game.StartGame();
        reports->breadcrumbs.clear();

        if (c.winFirst) {
            game.DoGameWon();
            game.DoGameLost();
        } else {
            game.DoGameLost();
            game.DoGameWon();
        }
        EXPECT_FALSE(game.IsRunningGame());
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(ResultBreadcrumbs(), c.breadcrumbs);
    }
}

TEST_F(GameDirectorTest, NoResultBeforeTheGameStarts) {
    director.DoGameWon();
    director.DoGameLost();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(ResultBreadcrumbs().empty());
    // And the game can still start afterwards.
    director.StartGame();
    EXPECT_TRUE(director.IsRunningGame());
}

TEST_F(GameDirectorTest, ClearedItemsReachTheGoalsWithTheirVisualsFlag) {
    std::vector<std::pair<int, bool>> changes;
    director.StateManager().GoalChanged().Add(
        [&](GoalProgress::GoalProgressState state, bool updateVisuals) {
            changes.emplace_back(state.progress, updateVisuals);
        });
    director.BoardItemCleared(T::ClassicDiz, C::Red, false);
    director.BoardItemCleared(T::SoilSpace, C::None, true);
    director.BoardItemCleared(T::ClassicDiz, C::Blue, true);

    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{1, false}, {1, false}, {2, true}}));
    EXPECT_EQ(director.StateManager().GetGoalProgress()[1].Progress(), 2);
}

TEST_F(GameDirectorTest, AnUninitialisedDirectorRefusesItsGame) {
    GameDirector blank;
    EXPECT_FALSE(blank.HasGameState());
    EXPECT_THROW(blank.StateManager(), engine::InvalidOperationException);
    EXPECT_THROW(blank.AnalyticsTracker(), engine::InvalidOperationException);
    EXPECT_THROW(blank.BoardItemCleared(T::ClassicDiz, C::Red, false),
                 engine::InvalidOperationException);
}

TEST_F(GameDirectorTest, InitialisingMakesTheStateAndTrackerOfTheLevel) {
    ASSERT_TRUE(director.HasGameState());
    EXPECT_EQ(director.StateManager().Moves(), 10);
    EXPECT_EQ(director.OriginalGameInfo().LevelId(), "Level_7");
    EXPECT_EQ(director.AnalyticsTracker().GlobalLevelNumber(), 7);

    // A new game for the director replaces both.
    director.AnalyticsTracker().IncrementShuffles();
    director.InitializeGameState(MakeGameInfo(3, {}, "Level_8", 8, 2));
    EXPECT_EQ(director.StateManager().Moves(), 3);
    EXPECT_EQ(director.AnalyticsTracker().LevelId(), "Level_8");
    EXPECT_EQ(director.AnalyticsTracker().Shuffles(), 0);
}

TEST_F(GameDirectorTest, CleanUpForgetsTheBoardAndDestroysIt) {
    engine::Component* board = director.GameBoardInstance().GetComponent();
    ASSERT_NE(board, nullptr);
    engine::Ref<engine::Component> boardRef(board);

    director.CleanUp();
    EXPECT_FALSE(director.GameBoardInstance());
    Step();
    EXPECT_FALSE(boardRef.IsAlive());
    // A second clean-up has nothing left to do.
    director.CleanUp();
}

}  // namespace
