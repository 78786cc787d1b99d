/*
 * Checks the director's rules for starting, ending and leaving a game by calling it directly,
 * without playing a board. GameDirectorTest covers the director with a listener in the board's
 * place: starting, results, goals, state and clean-up. GameDirectorResultTest adds a progression,
 * popups and analytics to see where a result goes. Both fixtures write events into one shared log,
 * so comparing the whole log checks the order of events as well as their presence. Breadcrumbs are
 * kept apart in the error reporter and are compared separately.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/game/LevelAnalyticsTracker.h"
#include "engine/core/Exceptions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameInputManager.h"
#include "flow/game/LevelController.h"
#include "home/ProgressionController.h"
#include "tests/flow/game/CatalogueSupport.h"
#include "tests/flow/game/FlowTestSupport.h"
#include "tests/flow/game/TestGameScene.h"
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
        // One goal counts two red items and the other two ClassicDiz items, so a single red
        // ClassicDiz advances both.
        director.InitializeWithGameInfo(MakeGameInfo(
            10, {GoalData::ViaColor(2, C::Red), GoalData::ViaBoardItemType(2, T::ClassicDiz)}));
        director.SetGameBoardInstance(MakeModeListener("board", &log));
        // The input manager is tied to the director before any game starts, so the mode set by
        // StartGame reaches it as well as the board.
        inputManager.Init(&director);
        director.GameStartedPlaying().Add([this] { log.push_back("GameStartedPlaying"); });
        director.GameEnded().Add([this](bool didWin) {
            log.push_back(didWin ? "GameEnded(won)" : "GameEnded(lost)");
            // Records how many breadcrumbs exist at the moment of the event, which shows whether
            // the event came before or after them.
            log.push_back("breadcrumbs so far: " + std::to_string(reports->breadcrumbs.size()));
        });
    }
    void TearDown() override {
        ErrorReporter::ResetForTesting();
        EngineFixture::TearDown();
    }

    // Keeps the breadcrumbs that begin with "Game ", in their order, such as "Game Won" and "Game
    // Lost". Searching backwards from position 0 can match only at the start, so it is a prefix
    // test.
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
    // Still the two entries of the first start: the refused one neither set a mode nor announced
    // play again.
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
        // Each case needs its own director, because a game that has ended does not take another
        // result. This one has no board, popups or services, and a result must work without them.
        GameDirector game;
        game.InitializeWithGameInfo(MakeGameInfo(5, {}));
        Log events;
        game.GameEnded().Add([&](bool didWin) {
            events.push_back(didWin ? "GameEnded(won)" : "GameEnded(lost)");
            // Raised before the breadcrumb is left.
            events.push_back("breadcrumbs so far: " + std::to_string(ResultBreadcrumbs().size()));
        });
        game.StartGame();
        // Drops what earlier cases and the start left behind, so the count seen inside GameEnded
        // starts from 0.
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
    // Before StartGame both calls must be ignored: no event, no breadcrumb, and no ended state
    // that would block the start below.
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
    // The red ClassicDiz counts for both goals, giving {1, false} twice. The SoilSpace without
    // colour matches neither and raises no event. The blue ClassicDiz counts only for the second
    // goal, giving {2, true}. The game has not been started, so goals count clears without it
    // running.
    director.BoardItemCleared(T::ClassicDiz, C::Red, false);
    director.BoardItemCleared(T::SoilSpace, C::None, true);
    director.BoardItemCleared(T::ClassicDiz, C::Blue, true);

    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{1, false}, {1, false}, {2, true}}));
    EXPECT_EQ(director.StateManager().GetGoalProgress()[1].Progress(), 2);
}

TEST_F(GameDirectorTest, AnUninitialisedDirectorRefusesItsGame) {
    // Without a game there is no state or tracker to hand out, so the accessors throw, and so does
    // a cleared item, which needs the state to count its goals. HasGameState is the way to ask
    // without an exception.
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
    // The shuffle counted just above marks the old tracker, so reading 0 afterwards proves the
    // tracker was replaced and not merely renamed to the new level.
    director.InitializeGameState(MakeGameInfo(3, {}, "Level_8", 8, 2));
    EXPECT_EQ(director.StateManager().Moves(), 3);
    EXPECT_EQ(director.AnalyticsTracker().LevelId(), "Level_8");
    EXPECT_EQ(director.AnalyticsTracker().Shuffles(), 0);
}

TEST_F(GameDirectorTest, CleanUpForgetsTheBoardAndDestroysIt) {
    engine::Component* board = director.GameBoardInstance().GetComponent();
    ASSERT_NE(board, nullptr);
    // The reference follows the component without keeping it alive, so it can show that the
    // component was destroyed. The raw pointer could not be asked that once the object is gone.
    engine::Ref<engine::Component> boardRef(board);

    director.CleanUp();
    EXPECT_FALSE(director.GameBoardInstance());
    // The director forgets the board at once, but the component's destruction is checked only
    // after the engine has taken a step.
    Step();
    EXPECT_FALSE(boardRef.IsAlive());
    // A second clean-up has nothing left to do.
    director.CleanUp();
}

// The services of a director for level 7 of world 1 in a catalogue of one world of 10
// levels: the result goes to the progression, the popup and the analytics, in that order,
// and only after GameEnded.
class GameDirectorResultTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        reports = RecordingErrorReporter::Install();
        catalogue = solvane::testing::MakeCatalogue({10});
        ui =
            engine::GameObject::Create("ui")->AddComponent<solvane::testing::RecordingGameUI>(&log);
        MakeDirector();
    }
    void TearDown() override {
        // The director goes first, while the progression, analytics and popups it was given still
        // exist and the engine is still up.
        director.reset();
        ErrorReporter::ResetForTesting();
        EngineFixture::TearDown();
    }
    // A new progression over the store and a director with a game of level 7, whose
    // GameEnded shows what the progression has counted by then.
    void MakeDirector() {
        progression = std::make_unique<ProgressionController>(*catalogue);
        // The director gets plain pointers to the progression and the analytics; the fixture owns
        // both.
        director =
            std::make_unique<GameDirector>(GameDirector::Services{progression.get(), &analytics});
        director->SetPopups(ui);
        director->InitializeWithGameInfo(MakeGameInfo(5, {}, "w1_6", 7, 1));
        // The counts are read inside the event. "wins 0 losses 0" for a game just won therefore
        // shows that the progression had not yet been told.
        director->GameEnded().Add([this](bool didWin) {
            log.Add(std::string(didWin ? "GameEnded(won)" : "GameEnded(lost)") + " wins " +
                    std::to_string(progression->TotalWins()) + " losses " +
                    std::to_string(progression->TotalLosses()));
        });
    }
    Log Results() const {
        Log results;
        for (const std::string& crumb : reports->breadcrumbs)
            if (crumb.rfind("Game ", 0) == 0)
                results.push_back(crumb);
        return results;
    }

    engine::ScopedPrefsStore prefs;
    std::shared_ptr<RecordingErrorReporter> reports;
    solvane::testing::GameLog log;
    // Writes to the same log as the popups and the GameEnded handler, which makes their order
    // comparable. It takes the address of log, so log is declared before it.
    solvane::testing::RecordingLevelAnalytics analytics{&log};
    std::unique_ptr<LevelController> catalogue;
    std::unique_ptr<ProgressionController> progression;
    solvane::testing::RecordingGameUI* ui = nullptr;
    std::unique_ptr<GameDirector> director;
};

TEST_F(GameDirectorResultTest, TheResultGoesOutAfterGameEndedInItsOrder) {
    struct Case {
        const char* name;
        bool didWin;
        Log events;
        int maxSagaLevelCompleted;
    };
    const Case cases[] = {
        {"a win",
         true,
         {"GameEnded(won) wins 0 losses 0", "ui:GameWon", "analytics:EndLevel w1_6 Win"},
         7},
        {"a loss",
         false,
         {"GameEnded(lost) wins 0 losses 0", "ui:OutOfMoves", "analytics:EndLevel w1_6 OutOfMoves"},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        // Comes after the preferences are emptied, so the new progression does not start from the
        // previous case's wins and losses.
        MakeDirector();
        progression->SetMaxSagaLevelCompleted(6);
        // Making the director has already logged the level's StartLevel. Clearing it here leaves
        // only what the start and the result add, and the empty log after StartGame shows that
        // starting reports nothing by itself.
        log.Clear();
        reports->breadcrumbs.clear();
        director->StartGame();
        EXPECT_EQ(log.Entries(), Log{});
        if (c.didWin)
            director->DoGameWon();
        else
            director->DoGameLost();
        // A second result changes nothing.
        director->DoGameWon();
        director->DoGameLost();
        EXPECT_EQ(log.Entries(), c.events);
        EXPECT_EQ(Results(), Log{c.didWin ? "Game Won" : "Game Lost"});
        EXPECT_EQ(progression->TotalWins(), c.didWin ? 1 : 0);
        EXPECT_EQ(progression->TotalLosses(), c.didWin ? 0 : 1);
        // With 6 levels completed, winning level 7 raises the mark to 7, while losing it leaves 6.
        EXPECT_EQ(progression->MaxSagaLevelCompleted(), c.maxSagaLevelCompleted);
    }
}

// Leaving through the settings ends the level in analytics without a result: the
// progression hears nothing, and a result still on its way is ignored.
TEST_F(GameDirectorResultTest, LeavingWithoutAResultEndsOnlyTheLevel) {
    director->StartGame();
    director->LeaveWithoutResult(LevelEndReason::ExitToMenu);
    // The level has already ended, so this win is dropped, and so is the second leave with its
    // AppQuit reason. The log below holds a single EndLevel, with the first reason.
    director->DoGameWon();
    director->LeaveWithoutResult(LevelEndReason::AppQuit);
    // The log is not cleared in this test, so the StartLevel written during SetUp is still its
    // first entry.
    EXPECT_EQ(log.Entries(),
              (Log{"analytics:StartLevel w1_6", "analytics:EndLevel w1_6 ExitToMenu"}));
    EXPECT_TRUE(Results().empty());
    EXPECT_EQ(progression->TotalWins(), 0);
    EXPECT_EQ(progression->MaxSagaLevelCompleted(), 0);
    // The flag of the started game stays, as after a crash.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ProgressionController::GAMESTART_KEY), 1);
}

}  // namespace
