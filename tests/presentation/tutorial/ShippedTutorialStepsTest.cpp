/*
 * Runs the tutorials in the level catalogue through the strategies that
 * MakeTutorialPresentationStrategy returns, with a RecordingDialogue in place of the window. For
 * each level the test sets the progress to one level below, builds the next saga game and keeps it
 * only if it is that level and has tutorial moves. Each move's strategy is then taken through its
 * entry calls, Act does the player's part, and frames run until the dialogue's exit count rises.
 * The reporter installed in SetUp is shared by the steps and tells whether one of them reported a
 * problem.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/input/GameBoardInputManager.h"
#include "board/model/BoardItemType.h"
#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "engine/input/PointerInput.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "flow/game/GameDirector.h"
#include "flow/game/LevelController.h"
#include "flow/tutorial/TutorialUIEventGateway.h"
#include "home/ProgressionController.h"
#include "presentation/tutorial/PotentialMatchPresentationStrategy.h"
#include "presentation/tutorial/TutorialPresentationStrategies.h"
#include "presentation/tutorial/TutorialPresentationStrategy.h"
#include "tests/flow/game/TestGameScene.h"
#include "tests/foundation/time/RecordingErrorReporter.h"
#include "tests/presentation/tutorial/TutorialStrategyFixture.h"
#include "tests/support/BotPlayer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using solvane::testing::BotPlayer;
using solvane::testing::RecordingDialogue;
using solvane::testing::TestGameScene;
using Category = TutorialMove::HighlightCategory;

// Every shipped level's tutorial, step by step on the level's own board in a game scene:
// the player does what each step asks (the bot plays the shown move, a tap ends a spoken
// step, a booster button is pressed and its booster used), and each step ends once, with
// none of its cells reported unusable.
class ShippedTutorialStepsTest : public solvane::testing::EngineFixture {
protected:
    // The reporter goes in before the catalogue is fetched, so problems raised while loading are
    // recorded too. Forgetting the cached instance first gives the progression a catalogue fetched
    // anew for this test.
    void SetUp() override {
        EngineFixture::SetUp();
        reports = RecordingErrorReporter::Install();
        LevelController::ForgetCachedInstance();
        progression = std::make_unique<ProgressionController>(LevelController::Instance());
    }
    // The progression was built on the cached catalogue, so it is dropped before that instance is
    // forgotten.
    void TearDown() override {
        progression.reset();
        LevelController::ForgetCachedInstance();
        ErrorReporter::ResetForTesting();
        EngineFixture::TearDown();
    }

    // Does what the step asks of the player.
    void Act(const TutorialMove& move, TutorialPresentationStrategy& strategy,
             TestGameScene& game) {
        GameBoard& board = *game.Board();
        switch (move.highlightCategory) {
            case Category::PotentialMatch:
            case Category::DoubleTapSingleCell: {
                const auto& step = static_cast<PotentialMatchPresentationStrategy&>(strategy);
                if (move.highlightCategory == Category::DoubleTapSingleCell) {
                    // The handler is called directly for each listed cell, with no pointer events
                    // and no frame in between.
                    for (IntVector2 cell : move.highLightIndices)
                        board.GetComponent<GameBoardInputManager>()->OnDizDoubleClicked(
                            board.GetDiz(cell));
                    return;
                }
                // A failed ASSERT returns from Act only. The caller still waits for the exit and
                // then reports that it never came.
                ASSERT_TRUE(step.ShownMatch().has_value());
                // Once the hint's nudge has let the two davi rest.
                for (int i = 0;
                     i < 120 &&
                     (board.GetDiz(*step.ShownMatch()->indicesCompletingMatch)
                          ->IsVisualAnimating() ||
                      board.GetDiz(*step.ShownMatch()->indicesBlockingMatch)->IsVisualAnimating());
                     ++i)
                    game.RunFor(BotPlayer::FRAME_SECONDS);
                // Reached after 120 frames at the latest, so a nudge that never rests cannot hang
                // the test.
                BotPlayer(*app, board, *game.Director()).PlayMove(*step.ShownMatch());
                return;
            }
            case Category::IGPU_Claw:
            case Category::IGPU_LaserGun:
                // What the booster button's click does: tell the tutorial, then arm.
                TutorialUIEventGateway::FireTutorialUIClickedEvent(nullptr);
                // Set after the event, so the selection mode replaces any mode a listener sets
                // while the event is being fired.
                game.Input().SetCurrentInputMode(move.highlightCategory == Category::IGPU_Claw
                                                     ? GameInputMode::IgpuClawSelectionMode
                                                     : GameInputMode::IgpuLaserGunSelectionMode);
                return;
            case Category::IGPU_Activated_BoardCells:
                // The diz is picked by its type, not from the step's own highLightIndices.
                board.GetComponent<GameBoardInputManager>()->OnDizTouched(FirstClassicDiz(board));
                return;
            default: {
                // Every category not named above ends on a tap. The frame between down and up lets
                // the press be seen before the release is queued.
                auto& pointers = engine::PointerInput::Require();
                pointers.QueueDown(engine::PointerInput::FIRST_TOUCH_ID, {-50.0f, -50.0f});
                game.RunFor(BotPlayer::FRAME_SECONDS);
                // The release is left to the frames the caller runs next.
                pointers.QueueUp(engine::PointerInput::FIRST_TOUCH_ID, {-50.0f, -50.0f});
                return;
            }
        }
    }

    // Off-board cells and cells without a board space do not count as gaps, and an empty list
    // gives false. The bounds check must come first, so that GetBoardSpace is asked only about
    // valid cells.
    static bool HasGap(const GameBoard& board, const std::vector<IntVector2>& cells) {
        return std::any_of(cells.begin(), cells.end(), [&board](IntVector2 cell) {
            const BoardSpace* space =
                board.IsValidIndices(cell) ? board.GetBoardSpace(cell) : nullptr;
            return space && space->GetBoardItemType() == BoardItemType::GapSpace;
        });
    }

    // Searches column by column from x = 0, each from y = 0 up, so a match at (0,3) is found
    // before one at (1,0). Empty cells and other item types are passed over; null means the board
    // has no classic diz.
    static Diz* FirstClassicDiz(GameBoard& board) {
        const IntVector2 size = board.BoardSize();
        for (int x = 0; x < size.x; ++x)
            for (int y = 0; y < size.y; ++y)
                if (Diz* diz = board.GetDiz({x, y});
                    diz && diz->GetBoardItemType() == BoardItemType::ClassicDiz)
                    return diz;
        return nullptr;
    }

    // In place before SetUp creates the progression and, being declared above it, destroyed after
    // it.
    engine::ScopedPrefsStore prefs;
    std::shared_ptr<RecordingErrorReporter> reports;
    std::unique_ptr<ProgressionController> progression;
};

TEST_F(ShippedTutorialStepsTest, EveryStepOfEveryShippedTutorialCanBePlayedToItsEnd) {
    const LevelController& catalogue = LevelController::Instance();
    int levelsWithTutorial = 0;
    for (int level = 1; level <= catalogue.MaxGlobalLevelNumber(); ++level) {
        // Level 1 is reached with 0 completed levels, level 2 with 1, and so on.
        progression->SetMaxSagaLevelCompleted(level - 1);
        TestGameScene game(*app, *progression, catalogue);
        GameDirector& director = game.BuildNextSagaGame();
        const std::vector<TutorialMove> moves =
            director.OriginalGameInfo().GetLevelData().TutorialData().tutorialMoves;
        // The next saga game may be another level than the one asked for. Such a level is skipped
        // and not counted, but its scene is still exited.
        if (moves.empty() || director.OriginalGameInfo().GlobalLevelNumber() != level) {
            game.ExitGameScene();
            continue;
        }
        ++levelsWithTutorial;
        game.LoadingScreenHidden();
        // The callback is taken out before it runs, so one installed during the call is kept.
        if (auto closed = std::exchange(game.UI().objectivesClosed, {}))
            closed();
        ASSERT_TRUE(director.IsTutorialRunning());
        std::vector<std::string> log;
        // Stillness is fixed to true because only the exit count is checked here. The dialogue's
        // controls stay null, so a step asking for the TutorialUIManager gets none.
        RecordingDialogue dialogue(
            director, [&log](const std::string& what) { log.push_back(what); },
            [] { return true; });
        // The steps share one scene and board, so each starts from what the earlier ones left
        // behind.
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const TutorialMove& move = moves[i];
            SCOPED_TRACE("level " + std::to_string(level) + ", step " + std::to_string(i) + " " +
                         KeloUtilities::EnumUtils::ToString(move.highlightCategory));
            // The count runs on through the level: the third step starts at 2 and must bring it to
            // 3.
            const int exitsBefore = dialogue.exits;
            // The grid has no cell for a gap, and says so when a step outlines a hole.
            std::optional<solvane::testing::ExpectLog> gapLines;
            // Created ahead of the strategy, the expectation outlives it and also covers lines
            // logged while the strategy is destroyed.
            if (HasGap(*game.Board(), move.highLightIndices))
                gapLines.emplace(engine::LogLevel::Error, "to show a hint on");
            std::unique_ptr<TutorialPresentationStrategy> strategy =
                MakeTutorialPresentationStrategy(move.highlightCategory);
            // Init and the extras belong to the window's entry, the input mode and the arming to
            // its arrival half a second later. The player acts only after both.
            strategy->Init(dialogue, move);
            strategy->AnimateExtrasIn();
            game.RunFor(0.5);
            strategy->EnterTutorialStepInputMode();
            strategy->PrepareForExit();
            game.RunFor(0.5);
            Act(move, *strategy, game);
            // Waits up to 600 frames but stops at the first exit.
            for (int frame = 0; frame < 600 && dialogue.exits == exitsBefore; ++frame)
                game.RunFor(BotPlayer::FRAME_SECONDS);
            // Fails when the step never exits and also when it exits twice before the loop stops.
            EXPECT_EQ(dialogue.exits, exitsBefore + 1);
            // The message is streamed only on failure, when the list has a front element to read.
            EXPECT_TRUE(reports->handled.empty()) << reports->handled.front().message;
            // Cleared so that one step's report is not counted against the next.
            reports->handled.clear();
        }
        game.ExitGameScene();
    }
    // Without this the test would pass if every level had been skipped.
    EXPECT_GT(levelsWithTutorial, 0);
}

}  // namespace
