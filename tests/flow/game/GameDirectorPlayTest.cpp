#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/game/LevelAnalyticsTracker.h"
#include "board/model/GameBoard.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "flow/game/GameDirector.h"
#include "flow/game/LevelController.h"
#include "home/ProgressionController.h"
#include "tests/flow/game/TestGameScene.h"
#include "tests/foundation/time/RecordingErrorReporter.h"
#include "tests/support/BotPlayer.h"
#include "tests/support/EngineFixture.h"

using solvane::testing::TestGameScene;
using Log = std::vector<std::string>;

namespace {

// Whole shipped levels played through the director in a test game scene, with the saga's
// catalogue and the progression over a preference file the test can reopen.
class GameDirectorPlayTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        reports = RecordingErrorReporter::Install();
        problemsHandle = engine::Log::MessageReceived().Add(
            [this](engine::LogLevel level, std::string_view text, const std::exception*) {
                if (level >= engine::LogLevel::Error)
                    problems.emplace_back(text);
            });
        LevelController::ForgetCachedInstance();
        OpenStore();
    }
    void TearDown() override {
        scene.reset();
        progression.reset();
        prefs.reset();
        engine::Log::MessageReceived().Remove(problemsHandle);
        LevelController::ForgetCachedInstance();
        ErrorReporter::ResetForTesting();
        EXPECT_EQ(problems, Log{}) << "errors were logged";
        EngineFixture::TearDown();
    }

    // A new store on the same file and a new progression over it, as a restart does.
    void OpenStore() {
        scene.reset();
        progression.reset();
        prefs.reset();
        auto opened = engine::SqlitePrefsStore::Open(dataDir / "prefs.db");
        ASSERT_EQ(opened.outcome, engine::SqlitePrefsStore::Outcome::Opened) << opened.error;
        prefs = std::make_unique<engine::ScopedPrefsStore>(
            std::shared_ptr<engine::IPrefsStore>(std::move(opened.store)));
        progression = std::make_unique<ProgressionController>(LevelController::Instance());
        scene = std::make_unique<TestGameScene>(*app, *progression, LevelController::Instance());
    }

    std::shared_ptr<RecordingErrorReporter> reports;
    Log problems;
    engine::EventHandle problemsHandle = 0;
    std::unique_ptr<engine::ScopedPrefsStore> prefs;
    std::unique_ptr<ProgressionController> progression;
    std::unique_ptr<TestGameScene> scene;
};

// The entries of the log from `first` on.
Log From(const Log& log, const std::string& first) {
    for (std::size_t i = 0; i < log.size(); ++i)
        if (log[i] == first)
            return Log(log.begin() + static_cast<std::ptrdiff_t>(i), log.end());
    return {};
}

bool HasBreadcrumb(const RecordingErrorReporter& reports, const std::string& crumb) {
    return std::find(reports.breadcrumbs.begin(), reports.breadcrumbs.end(), crumb) !=
           reports.breadcrumbs.end();
}

constexpr double FRAME = solvane::testing::BotPlayer::FRAME_SECONDS;
// Level 2 with this seed is won by the bot with moves to spare.
constexpr int LEVEL = 2;
constexpr unsigned SEED = 1;
constexpr const char* GAME_START = ProgressionController::GAMESTART_KEY;

// The game is built before the scene's first frame and then waits: for the loading screen,
// for the objectives popup to close, and for the tutorial when the level has one. Only
// then does play start.
TEST_F(GameDirectorPlayTest, PlayStartsOnlyOnceTheObjectivesAndTheTutorialHaveClosed) {
    struct Case {
        const char* name;
        int maxSagaLevelCompleted;
        const char* levelId;
        bool hasTutorial;
    };
    const Case cases[] = {
        {"a new player's first level, with its tutorial", 0, "level_001", true},
        {"a level without a tutorial", 1, "level_002", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        OpenStore();
        progression->SetMaxSagaLevelCompleted(c.maxSagaLevelCompleted);
        reports->breadcrumbs.clear();
        GameDirector& director = scene->BuildNextSagaGame();
        const std::string id = c.levelId;
        const LevelData& level = director.OriginalGameInfo().GetLevelData();
        EXPECT_EQ(level.TutorialData().HasContent(), c.hasTutorial);
        EXPECT_EQ(director.OriginalGameInfo().GlobalLevelNumber(), c.maxSagaLevelCompleted + 1);
        EXPECT_EQ(director.OriginalGameInfo().GlobalWorldNumber(), 1);
        const Log built{"analytics:StartLevel " + id,
                        "ui:Initialize " + id + " moves " + std::to_string(level.Moves()) +
                            " goals " + std::to_string(level.Goals().size())};
        EXPECT_EQ(scene->Log().Entries(), built);
        EXPECT_TRUE(HasBreadcrumb(*reports, "Game Initialized: " + id));
        ASSERT_NE(scene->Board(), nullptr);
        EXPECT_FALSE(scene->Board()->GetAllBoardSpaces().empty()) << "the board is not populated";

        // Behind the loading screen nothing starts, however long it takes.
        scene->RunFor(5);
        EXPECT_EQ(scene->Log().Entries(), built);
        scene->LoadingScreenHidden();
        scene->RunFor(5);
        Log expected = built;
        expected.push_back("ui:Objectives");
        EXPECT_EQ(scene->Log().Entries(), expected);
        EXPECT_FALSE(director.IsRunningGame());
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(GAME_START));
        EXPECT_EQ(scene->Input().CurrentInputMode(), GameInputMode::NotInitialized);

        // The objectives close: the game has started, for the progression too.
        auto closed = std::exchange(scene->UI().objectivesClosed, {});
        ASSERT_TRUE(closed);
        closed();
        EXPECT_TRUE(director.IsRunningGame());
        EXPECT_EQ(engine::PlayerPrefs::GetInt(GAME_START), 1);
        if (c.hasTutorial) {
            expected.push_back("ui:Tutorial steps " +
                               std::to_string(level.TutorialData().tutorialMoves.size()));
            EXPECT_EQ(scene->Log().Entries(), expected);
            EXPECT_TRUE(director.IsTutorialRunning());
            scene->RunFor(3);
            EXPECT_EQ(scene->Input().CurrentInputMode(), GameInputMode::NotInitialized);
            auto finished = std::exchange(scene->UI().tutorialFinished, {});
            ASSERT_TRUE(finished);
            finished();
        }
        expected.push_back("GameStartedPlaying");
        EXPECT_EQ(scene->Log().Entries(), expected);
        EXPECT_FALSE(director.IsTutorialRunning());
        EXPECT_EQ(scene->Input().CurrentInputMode(), GameInputMode::PlayMode);
        EXPECT_EQ(scene->UI().lastMode, GameInputMode::PlayMode);
        scene->ExitGameScene();
    }
}

// A whole level won by the bot: every goal and move event, the result 0.5 s after the
// board has settled, then the result stored where the home screen reads it.
TEST_F(GameDirectorPlayTest, ABotWinsAShippedLevelAndTheWinIsStored) {
    progression->SetMaxSagaLevelCompleted(LEVEL - 1);
    engine::Random::InitState(SEED);
    GameDirector& director = scene->BuildNextSagaGame();
    scene->LoadingScreenHidden();
    scene->CloseStartPopups();
    std::string why;
    ASSERT_TRUE(scene->PlayToTheEnd(why)) << why;

    const std::string id = director.OriginalGameInfo().LevelId();
    EXPECT_EQ(From(scene->Log().Entries(), "GameStartedPlaying"),
              (Log{"GameStartedPlaying", "GameEnded(won)", "ui:GameWon",
                   "analytics:EndLevel " + id + " Win"}));
    EXPECT_TRUE(HasBreadcrumb(*reports, "Game Won"));
    const GameStateManager& state = director.StateManager();
    EXPECT_TRUE(state.AllGoalsReached());
    int goalTotal = 0;
    for (const GoalProgress& goal : state.GetGoalProgress())
        goalTotal += goal.TargetGoal().Amount();
    EXPECT_EQ(scene->goalChanges, goalTotal) << "one goal event for each unit of a goal";
    const int movesPlayed = director.OriginalGameInfo().GetLevelData().Moves() - state.Moves();
    EXPECT_GT(state.Moves(), 0);
    EXPECT_EQ(scene->movesChanges, movesPlayed);
    EXPECT_GE(scene->turnsStarted, movesPlayed);
    const double wait = scene->Log().TimeOf("GameEnded(won)") - scene->lastSettledAt;
    EXPECT_GE(wait, GameBoardTurnPreformer::END_OF_GAME_DELAY - 1e-6);
    EXPECT_LE(wait, GameBoardTurnPreformer::END_OF_GAME_DELAY + FRAME + 1e-6);

    EXPECT_EQ(progression->MaxSagaLevelCompleted(), LEVEL);
    EXPECT_EQ(progression->TotalWins(), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GAME_START));
    scene->ExitGameScene();

    // After a restart the home screen reads the same, and the next game is the next level.
    OpenStore();
    EXPECT_EQ(progression->MaxSagaLevelCompleted(), LEVEL);
    EXPECT_EQ(progression->TotalWins(), 1);
    EXPECT_EQ(progression->TotalLosses(), 0);
    EXPECT_EQ(GameInfo::NextSagaGameInfo(*progression, LevelController::Instance()).LevelId(),
              "level_003");
}

// The same game replayed with fewer moves: with exactly the moves it needed the last move
// meets the last goal and wins; one move fewer loses, with the game-over sound 0.5 s before
// the result, and the level stays to be won.
TEST_F(GameDirectorPlayTest, TheLastMoveWinsWhenItMeetsTheLastGoal) {
    std::string why;
    const auto play = [&](std::optional<int> moveLimit) {
        engine::PlayerPrefs::DeleteAll();
        OpenStore();
        progression->SetMaxSagaLevelCompleted(LEVEL - 1);
        GameInfo info = GameInfo::NextSagaGameInfo(*progression, LevelController::Instance());
        if (moveLimit) {
            auto level = std::make_shared<LevelData>(info.GetLevelData());
            level->SetMoves(*moveLimit);
            info.SetLevelData(std::move(level));
        }
        engine::Random::InitState(SEED);
        scene->BuildGame(std::move(info));
        scene->LoadingScreenHidden();
        scene->CloseStartPopups();
        EXPECT_TRUE(scene->PlayToTheEnd(why)) << why;
    };
    play(std::nullopt);
    const GameStateManager& first = scene->Director()->StateManager();
    const int needed = scene->Director()->OriginalGameInfo().GetLevelData().Moves() - first.Moves();
    ASSERT_TRUE(first.AllGoalsReached());
    ASSERT_GT(needed, 1);
    scene->ExitGameScene();

    struct Case {
        const char* name;
        int moves;
        bool wins;
    };
    const Case cases[] = {
        {"exactly the moves needed", needed, true},
        {"one move short", needed - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(c.moves);
        GameDirector& director = *scene->Director();
        EXPECT_EQ(director.StateManager().Moves(), 0);
        EXPECT_EQ(director.StateManager().AllGoalsReached(), c.wins);
        const std::string id = director.OriginalGameInfo().LevelId();
        const Log result =
            c.wins ? Log{"GameEnded(won)", "ui:GameWon", "analytics:EndLevel " + id + " Win"}
                   : Log{"sfx:GameOver", "GameEnded(lost)", "ui:OutOfMoves",
                         "analytics:EndLevel " + id + " OutOfMoves"};
        EXPECT_EQ(From(scene->Log().Entries(), result.front()), result);
        if (!c.wins) {
            const double wait =
                scene->Log().TimeOf("GameEnded(lost)") - scene->Log().TimeOf("sfx:GameOver");
            EXPECT_NEAR(wait, GameBoardTurnPreformer::END_OF_GAME_DELAY, FRAME + 1e-6);
        }
        EXPECT_EQ(progression->MaxSagaLevelCompleted(), c.wins ? LEVEL : LEVEL - 1);
        EXPECT_EQ(progression->TotalWins(), c.wins ? 1 : 0);
        EXPECT_EQ(progression->TotalLosses(), c.wins ? 0 : 1);
        scene->ExitGameScene();
    }
}

// A game left while its board is still busy: its sequences end with the board at once,
// and over the frames that follow nothing of it runs (no turn, no result, no popup, no
// report; under the sanitizers nothing touches the freed director or board). The next
// game in the scene starts clean.
TEST_F(GameDirectorPlayTest, NothingOfAGameRunsAfterItIsLeft) {
    struct Case {
        const char* name;
        // Plays until the game is in the state to be left in; false if it never got there.
        std::function<bool(TestGameScene&, solvane::testing::BotPlayer&)> playUntil;
    };
    // Waits (at most a minute of game time) until the bot may play, then plays its move;
    // false when it could not.
    const auto playOneMove = [](TestGameScene& game, solvane::testing::BotPlayer& bot) {
        for (int frame = 0; !bot.CanPlay(); ++frame) {
            if (frame > 1800 || game.Board()->TurnPreformer().IsGameWon())
                return false;
            game.RunFor(FRAME);
        }
        const auto move = bot.ChooseMove();
        if (!move)
            return false;
        bot.PlayMove(*move);
        game.RunFor(FRAME);
        return true;
    };
    const Case cases[] = {
        {"in the middle of a cascade",
         [&](TestGameScene& game, solvane::testing::BotPlayer& bot) {
             if (!playOneMove(game, bot))
                 return false;
             // The swap plays first; then the turn is resolved and its falls and
             // refills play out.
             for (int frame = 0; frame < 300; ++frame) {
                 GameBoard& board = *game.Board();
                 if (board.HasTurnPreformer() && board.TurnPreformer().IsTurnInProgress() &&
                     board.HasAnimatingDavi())
                     return true;
                 game.RunFor(FRAME);
             }
             return false;
         }},
        {"in the middle of the win sequence",
         [&](TestGameScene& game, solvane::testing::BotPlayer& bot) {
             // Each move's turn is resolved after its swap has played; the win sequence
             // begins there and waits for the board to settle.
             while (game.Director()->IsRunningGame()) {
                 if (game.Board()->TurnPreformer().IsGameWon())
                     return true;
                 if (!playOneMove(game, bot) && !game.Board()->TurnPreformer().IsGameWon())
                     return false;
                 game.RunFor(FRAME);
             }
             return false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        OpenStore();
        progression->SetMaxSagaLevelCompleted(LEVEL - 1);
        engine::Random::InitState(SEED);
        scene->BuildNextSagaGame();
        scene->LoadingScreenHidden();
        scene->CloseStartPopups();
        {
            solvane::testing::BotPlayer bot(*app, *scene->Board(), *scene->Director());
            ASSERT_TRUE(c.playUntil(*scene, bot));
        }
        GameBoardTurnPreformer& turns = scene->Board()->TurnPreformer();
        ASSERT_GT(turns.RunningSequenceCount(), 0u);
        const Log before = scene->Log().Entries();
        const int turnsBefore = scene->turnsStarted;

        // The player leaves: the board's sequences end before the frame goes on.
        scene->Director()->CleanUp();
        EXPECT_EQ(turns.RunningSequenceCount(), 0u);
        EXPECT_EQ(scene->Director()->Board(), nullptr);
        scene->ExitGameScene();
        scene->RunFor(10);
        EXPECT_EQ(scene->Log().Entries(), before) << "the game went on after it was left";
        EXPECT_EQ(scene->turnsStarted, turnsBefore);
        EXPECT_EQ(progression->TotalWins() + progression->TotalLosses(), 0);
        EXPECT_EQ(progression->MaxSagaLevelCompleted(), LEVEL - 1);

        // The next game of the scene hears nothing of the last one.
        GameDirector& next = scene->BuildNextSagaGame();
        scene->LoadingScreenHidden();
        scene->CloseStartPopups();
        scene->RunFor(5);
        EXPECT_EQ(scene->turnsStarted, 0);
        EXPECT_EQ(next.AnalyticsTracker().Shuffles(), 0);
        EXPECT_EQ(next.StateManager().Moves(), next.OriginalGameInfo().GetLevelData().Moves());
        EXPECT_EQ(scene->goalChanges, 0);
        EXPECT_TRUE(next.IsRunningGame());
        scene->ExitGameScene();
    }
}

// Callbacks the director gave the popups do nothing once its game is gone: a popup that
// closes late cannot start a game that was left or dropped.
TEST_F(GameDirectorPlayTest, APopupClosingAfterTheGameIsGoneStartsNothing) {
    progression->SetMaxSagaLevelCompleted(LEVEL - 1);
    GameDirector& director = scene->BuildNextSagaGame();
    scene->LoadingScreenHidden();
    auto closed = std::exchange(scene->UI().objectivesClosed, {});
    ASSERT_TRUE(closed);
    director.CleanUp();
    closed();
    EXPECT_FALSE(director.IsRunningGame());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GAME_START));
    scene->ExitGameScene();
    // With the director freed too (the sanitizers watch this call).
    closed();
    EXPECT_EQ(From(scene->Log().Entries(), "ui:Objectives"), Log{"ui:Objectives"});
}

}  // namespace
