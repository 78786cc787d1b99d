/*
 * Drives touches from the pointer queue through the board to a handler that writes down what it
 * receives. Build makes the board, registers the handler for PlayMode and selects that mode; the
 * tests then queue presses and moves, and Take runs one step and returns the entries logged so
 * far. Further tests shut the path at different points: a locked diz, a tile on top, a silent
 * receiver, another input mode, or no listener at all.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "board/input/GameBoardInputManager.h"
#include "board/input/IGameBoardInputHandler.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerInput.h"
#include "flow/game/GameInputManager.h"
#include "foundation/input/MouseInputReceiver.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/ExpectThrows.h"

namespace {

using solvane::testing::ExpectThrows;

using engine::PointerInput;
using engine::Vector2;
using Log = std::vector<std::string>;

// Writes what the board's input manager hands the current mode.
class RecordingHandler : public Solvane::GamePlay::InputHandler::IGameBoardInputHandler {
public:
    explicit RecordingHandler(Log& log) : _log(log) {}
    void InitializeInputHandler(GameBoard*, GameBoardInputManager*) override {
        // Logged like a touch, so an unexpected initialisation would upset the exact logs compared
        // in the tests.
        _log.push_back("init");
    }
    // Counted instead of logged, because updates come with the steps and would bury the touch
    // entries.
    void OnUpdate() override { ++updates; }
    void OnDizExited(Diz* diz) override { _log.push_back("exited " + diz->Name()); }
    void OnDizTouched(Diz* diz) override { _log.push_back("touched " + diz->Name()); }
    void OnDizDoubleClicked(Diz* diz) override { _log.push_back("double " + diz->Name()); }

    int updates = 0;

private:
    Log& _log;
};

// The board at the origin, 2 x 2: cell centres at (+-0.5, +-0.5) in the world,
// which is where the pointers point (the screen maps to the world unchanged).
class DizInputTest : public solvane::testing::BoardFixture {
protected:
    void Build(const char* rows) {
        MakeBoard(rows);
        pointers = &PointerInput::Require();
        pointers->SetMultiTouchEnabled(false);
        auto* boardInput = board->GetComponent<GameBoardInputManager>();
        handler = std::make_shared<RecordingHandler>(log);
        // The handler has to be registered before the mode is selected, since the board's input
        // manager refuses a mode that has no handler.
        boardInput->SetInputHandler(GameInputMode::PlayMode, handler);
        inputManager->SetCurrentInputMode(GameInputMode::PlayMode);
    }
    Vector2 At(IntVector2 cell) const { return board->IndicesToWorldPosition(cell); }
    // Queued pointer events reach the board during the step, so the log is read after it. The
    // exchange leaves the log empty, and the next Take returns new entries alone.
    Log Take() {
        Step();
        return std::exchange(log, {});
    }
    // Queues press and release together without running a step; nothing is delivered until Take.
    void Tap(IntVector2 cell, int id = PointerInput::FIRST_TOUCH_ID) {
        pointers->QueueDown(id, At(cell));
        pointers->QueueUp(id, At(cell));
    }

    PointerInput* pointers = nullptr;
    std::shared_ptr<RecordingHandler> handler;
    Log log;
};

TEST_F(DizInputTest, ADragTouchesTheFirstDizThenLeavesItForItsNeighbour) {
    Build("R G\nB Y");
    // The mode reached the board and its input manager through the game's input manager.
    EXPECT_EQ(board->LastInputMode(), GameInputMode::PlayMode);
    EXPECT_EQ(board->GetComponent<GameBoardInputManager>()->CurrentInputHandler(), handler.get());
    pointers->QueueDown(PointerInput::FIRST_TOUCH_ID, At({0, 1}));
    // A press may be reported more than once, so the check asks for at least one entry and the
    // same text in each of them.
    const Log down = Take();
    ASSERT_FALSE(down.empty());
    for (const std::string& entry : down)
        EXPECT_EQ(entry, "touched ClassicDiz[0,1]");
    pointers->QueueMove(PointerInput::FIRST_TOUCH_ID, At({1, 1}));
    // The order is part of the contract: the old diz is left before the new one is touched.
    EXPECT_EQ(Take(), (Log{"exited ClassicDiz[0,1]", "touched ClassicDiz[1,1]"}));
    pointers->QueueUp(PointerInput::FIRST_TOUCH_ID, At({1, 1}));
    Take();
    EXPECT_GT(handler->updates, 0);
}

TEST_F(DizInputTest, HoveringWithoutAButtonHeldTouchesNothing) {
    Build("R G\nB Y");
    // The mouse moves from one diz to the next with no press queued before it.
    pointers->QueueMove(PointerInput::MOUSE_LEFT_ID, At({0, 0}));
    pointers->QueueMove(PointerInput::MOUSE_LEFT_ID, At({1, 0}));
    EXPECT_TRUE(Take().empty());
}

TEST_F(DizInputTest, ASecondPressSoonAfterIsADoubleTap) {
    Build("R G\nB Y");
    Tap({1, 0});
    Take();
    Tap({1, 0});
    const Log second = Take();
    ASSERT_FALSE(second.empty());
    // The double tap must be the last entry; touches logged ahead of it are allowed.
    EXPECT_EQ(second.back(), "double ClassicDiz[1,0]");
    // Long after, a press is a single one again.
    app->AdvanceTo(2.0);
    Tap({1, 0});
    for (const std::string& entry : Take())
        EXPECT_EQ(entry, "touched ClassicDiz[1,0]");
}

TEST_F(DizInputTest, LockedTiledOrSilencedDaviIgnoreTouches) {
    Build("R* G^\nB Y");
    Diz* blue = board->GetDiz({0, 0});
    blue->Lock();
    EXPECT_TRUE(blue->_IsLocked());
    // The three taps go into one step. Each is stopped for its own reason: the lock, the block
    // tile and the chain tile.
    Tap({0, 0});
    Tap({0, 1});  // blocked
    Tap({1, 1});  // chained
    EXPECT_TRUE(Take().empty());

    // Unlocked twice, still subscribed once: one press, one touch.
    blue->UnLock();
    blue->UnLock();
    EXPECT_FALSE(blue->_IsLocked());
    // A second subscription would make a single press arrive twice, so UnLock must not add one
    // when the diz is already unlocked.
    EXPECT_EQ(blue->CachedReceiver()->MouseDown().HandlerCount(), 1u);
    app->AdvanceTo(2.0);
    // Calls the handler method directly, with no pointer and no step in between, so exactly one
    // entry can be expected. The clock was moved on first to keep this press from counting as a
    // double tap.
    blue->HandleMouseDown(*blue->CachedReceiver());
    EXPECT_EQ(std::exchange(log, {}), (Log{"touched ClassicDiz[0,0]"}));

    Diz* yellow = board->GetDiz({1, 0});
    // Switches off the receiver instead of locking the diz; the touch must be dropped just the
    // same.
    yellow->CachedReceiver()->SetUserInteractionEnabled(false);
    Tap({1, 0});
    EXPECT_TRUE(Take().empty());
}

TEST_F(DizInputTest, TheLockedModeIgnoresEverythingAndAModeWithoutHandlerIsRefused) {
    Build("R G\nB Y");
    // This mode is accepted although Build registers a handler for PlayMode alone, unlike
    // NotInitialized below, which throws.
    inputManager->SetCurrentInputMode(GameInputMode::LockedMode);
    Tap({0, 0});
    EXPECT_TRUE(Take().empty());
    auto* boardInput = board->GetComponent<GameBoardInputManager>();
    ExpectThrows<engine::InvalidOperationException>(
        [&] { boardInput->SetInputMode(GameInputMode::NotInitialized); },
        "Need to specify an IGameBoardInputHandler for NotInitialized");
}

TEST_F(DizInputTest, ABoardNobodyListensToTakesTouchesQuietly) {
    Build("R G\nB Y");
    // Replaces the board's input manager with an empty one. The tap must then end quietly, without
    // a crash or a log entry.
    inputManager->SetGameBoardInstanceInputManager({});
    Tap({0, 0});
    EXPECT_TRUE(Take().empty());
}

}  // namespace
