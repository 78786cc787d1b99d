/*
 * Exercises how an input mode travels from the input manager to a scene's listeners: the board
 * first, then the board's input, then the UI. The manager finds the board and the UI through its
 * director, while the board input is given to it directly. Director and manager point at each
 * other, so either may go first and the other must forget it. Without a live board behind a
 * director, the mode that takes effect is NotInitialized, whatever was asked for, and no listener
 * is told.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameInputManager.h"
#include "tests/flow/game/FlowTestSupport.h"
#include "tests/foundation/time/RecordingErrorReporter.h"
#include "tests/support/EngineFixture.h"

using Mode = GameInputManager::InputMode;
using Log = std::vector<std::string>;

namespace {

// A game scene's three listeners wired to a director and its input manager.
class GameInputManagerTest : public solvane::testing::EngineFixture {
protected:
    // The base fixture comes first because the listeners are engine components. The board and UI
    // are handed to the director, but the board input goes to the manager itself, so the tests
    // cover both routes to a listener.
    void SetUp() override {
        EngineFixture::SetUp();
        reports = RecordingErrorReporter::Install();
        board = MakeModeListener("board", &log);
        boardInput = MakeModeListener("boardInput", &log);
        ui = MakeModeListener("ui", &log);
        director = std::make_unique<GameDirector>();
        director->SetGameBoardInstance(board);
        director->SetUIManager(ui);
        inputManager = std::make_unique<GameInputManager>();
        inputManager->Init(director.get());
        inputManager->SetGameBoardInstanceInputManager(boardInput);
    }
    // The manager and director are released while the engine fixture is still up, since they refer
    // to components that live in it.
    void TearDown() override {
        inputManager.reset();
        director.reset();
        ErrorReporter::ResetForTesting();
        EngineFixture::TearDown();
    }

    // Builds the full breadcrumb text, so a changed wording fails in one place.
    static std::string Crumb(const char* mode) {
        return std::string("Entered GameInputManager InputMode: ") + mode;
    }

    // All three listeners write to this one log, which is what makes the order between them
    // visible.
    Log log;
    std::shared_ptr<RecordingErrorReporter> reports;
    // The engine owns these components. The raw pointers dangle once a test has destroyed the
    // object, so they must not be followed after that.
    RecordingModeListener* board = nullptr;
    RecordingModeListener* boardInput = nullptr;
    RecordingModeListener* ui = nullptr;
    std::unique_ptr<GameDirector> director;
    std::unique_ptr<GameInputManager> inputManager;
};

TEST_F(GameInputManagerTest, EveryModeReachesTheThreeListenersInOrder) {
    EXPECT_EQ(inputManager->CurrentInputMode(), Mode::NotInitialized);
    const Mode modes[] = {Mode::PlayMode, Mode::LockedMode, Mode::IgpuClawSelectionMode,
                          Mode::IgpuLaserGunSelectionMode, Mode::TutorialMode};
    for (const Mode mode : modes) {
        const std::string name = KeloUtilities::EnumUtils::ToString(mode);
        SCOPED_TRACE(name);
        // Both records are emptied for each mode, so the comparisons below see the effect of
        // exactly one call.
        log.clear();
        reports->breadcrumbs.clear();
        inputManager->SetCurrentInputMode(mode);
        EXPECT_EQ(inputManager->CurrentInputMode(), mode);
        EXPECT_EQ(log, (Log{"board:" + name, "boardInput:" + name, "ui:" + name}));
        EXPECT_EQ(reports->breadcrumbs, (Log{Crumb(name.c_str())}));
    }
}

TEST_F(GameInputManagerTest, AnUnchangedModeIsToldAgain) {
    inputManager->SetCurrentInputMode(Mode::PlayMode);
    inputManager->SetCurrentInputMode(Mode::PlayMode);
    // Two identical requests give six entries and two breadcrumbs: the manager does not compare
    // the new mode with the current one before telling the listeners.
    EXPECT_EQ(log, (Log{"board:PlayMode", "boardInput:PlayMode", "ui:PlayMode", "board:PlayMode",
                        "boardInput:PlayMode", "ui:PlayMode"}));
    EXPECT_EQ(reports->breadcrumbs, (Log{Crumb("PlayMode"), Crumb("PlayMode")}));
}

TEST_F(GameInputManagerTest, AfterTheDirectorsCleanUpNobodyIsToldAndTheModeIsNotInitialized) {
    inputManager->SetCurrentInputMode(Mode::PlayMode);
    log.clear();
    reports->breadcrumbs.clear();

    // The clean-up takes the board away from the director, so the PlayMode asked for next ends as
    // NotInitialized.
    director->CleanUp();
    inputManager->SetCurrentInputMode(Mode::PlayMode);

    EXPECT_EQ(inputManager->CurrentInputMode(), Mode::NotInitialized);
    EXPECT_TRUE(log.empty());
    // The breadcrumb names the mode that took effect, not the one requested.
    EXPECT_EQ(reports->breadcrumbs, (Log{Crumb("NotInitialized")}));
    // The clean-up destroyed the board component, at the end of the frame.
    engine::Ref<RecordingModeListener> boardRef(board);
    // The reference is taken before this frame runs, because afterwards the raw pointer could no
    // longer be asked whether the board is alive.
    Step();
    EXPECT_FALSE(boardRef.IsAlive());
}

TEST_F(GameInputManagerTest, ABoardDestroyedByTheSceneCountsAsNoBoard) {
    // The director is not told about this destruction and still holds its reference, so the
    // manager has to notice by itself that the board is gone.
    engine::Object::DestroyImmediate(board->GetGameObject());
    inputManager->SetCurrentInputMode(Mode::LockedMode);
    EXPECT_EQ(inputManager->CurrentInputMode(), Mode::NotInitialized);
    EXPECT_TRUE(log.empty());
}

TEST_F(GameInputManagerTest, WithoutADirectorTheModeIsNotInitialized) {
    GameInputManager alone;
    // This manager never had Init called, which gives the same result as a director without a
    // board.
    alone.SetCurrentInputMode(Mode::TutorialMode);
    EXPECT_EQ(alone.CurrentInputMode(), Mode::NotInitialized);
    EXPECT_EQ(reports->breadcrumbs, (Log{Crumb("NotInitialized")}));
    EXPECT_TRUE(log.empty());
}

TEST_F(GameInputManagerTest, ListenersThatAreMissingOrGoingAreSkipped) {
    // Covers two ways of going: the board input is gone at once with its whole object, while the
    // UI component is only marked and still exists during the call.
    engine::Object::DestroyImmediate(boardInput->GetGameObject());
    engine::Object::Destroy(ui);  // asked this frame: it hears no more modes
    inputManager->SetCurrentInputMode(Mode::PlayMode);
    // Only the board decides whether a mode can take effect. Losing the other two listeners
    // shortens the walk but does not turn the mode into NotInitialized.
    EXPECT_EQ(inputManager->CurrentInputMode(), Mode::PlayMode);
    EXPECT_EQ(log, (Log{"board:PlayMode"}));
}

TEST_F(GameInputManagerTest, AListenerThatDestroysTheNextOneIsNotFollowedByIt) {
    // The board is told first, so its callback can remove the second listener while the walk is
    // under way. Each listener must therefore be checked just before it is told; a check of all
    // three up front would call a destroyed one.
    board->onSetInputMode = [this](GameInputMode) {
        engine::Object::DestroyImmediate(boardInput->GetGameObject());
    };
    inputManager->SetCurrentInputMode(Mode::LockedMode);
    EXPECT_EQ(log, (Log{"board:LockedMode", "ui:LockedMode"}));
}

TEST_F(GameInputManagerTest, DroppingTheDirectorUnbindsTheInputManager) {
    EXPECT_EQ(director->InputManager(), inputManager.get());
    director.reset();
    // The director's destructor has to clear the manager's back pointer, or the next mode change
    // would follow a dangling pointer.
    EXPECT_EQ(inputManager->Director(), nullptr);
    inputManager->SetCurrentInputMode(Mode::PlayMode);
    EXPECT_EQ(inputManager->CurrentInputMode(), Mode::NotInitialized);
    EXPECT_TRUE(log.empty());
}

TEST_F(GameInputManagerTest, DroppingTheInputManagerUnbindsTheDirector) {
    // The opposite order: the manager goes first and must take itself off the director.
    inputManager.reset();
    EXPECT_EQ(director->InputManager(), nullptr);
    // Starting play without an input manager still starts it.
    director->StartPlaying();
    EXPECT_TRUE(log.empty());
}

TEST_F(GameInputManagerTest, ADirectorServesTheInputManagerBoundLast) {
    GameInputManager second;
    // Binding a second manager also releases the first, so one director is linked to at most one
    // manager and no stale manager believes it is still bound.
    second.Init(director.get());
    EXPECT_EQ(director->InputManager(), &second);
    EXPECT_EQ(inputManager->Director(), nullptr);

    // Init with null is the way to unbind, and it clears the link on both sides.
    second.Init(nullptr);
    EXPECT_EQ(director->InputManager(), nullptr);
}

}  // namespace
