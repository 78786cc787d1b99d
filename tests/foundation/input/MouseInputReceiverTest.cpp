/*
 * Tests how pointer presses, entries and exits become events, and how two presses close in time
 * become a double press. The fixture builds one object with a collider and a receiver, and
 * subscribed handlers write short words to a log that each test compares in order. Most tests call
 * the receiver directly and advance time in small frames; the last one queues input and lets the
 * engine's own step deliver it.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/PointerInput.h"
#include "foundation/input/MouseInputReceiver.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::PointerInput;
using Log = std::vector<std::string>;

class MouseInputReceiverTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Diz");
        // The small box around the origin matters to the last test: (0, 0) and (0.1, 0.1) hit it,
        // while (3, 0) does not.
        object->AddComponent<engine::BoxCollider2D>(engine::Vector2::One());
        receiver = object->AddComponent<MouseInputReceiver>();
        // The waits in the tests are chosen around this value: 0.1 s stays within it, 0.35 s and
        // 0.5 s exceed it.
        receiver->maxDoubleClickInterval = 0.3f;
    }

    // Kept out of SetUp so that a test can also run with no subscribers at all.
    void Listen() {
        receiver->MouseDown().Add([this](MouseInputReceiver&) { log.push_back("down"); });
        receiver->MouseDoubleClick().Add([this](MouseInputReceiver&) { log.push_back("double"); });
        receiver->MouseEnter().Add([this](MouseInputReceiver&) { log.push_back("enter"); });
        receiver->MouseExit().Add([this](MouseInputReceiver& sender) {
            log.push_back(&sender == receiver ? "exit" : "exit from another");
        });
    }
    // Frames of 0.05 s until `seconds` have passed.
    void Wait(double seconds) {
        // The small tolerance absorbs rounding in the repeated addition of 0.05, which could
        // otherwise leave the sum just short and add a frame.
        for (double waited = 0.0; waited < seconds - 1e-9; waited += 0.05)
            Step(0.05);
    }
    // Returns the log and empties it, so each check sees only what happened since the one before.
    Log Take() { return std::exchange(log, {}); }

    MouseInputReceiver* receiver = nullptr;
    Log log;
};

TEST_F(MouseInputReceiverTest, ASecondPressWithinTheIntervalIsADoublePress) {
    Listen();
    receiver->PointerDown(0);
    Wait(0.1);
    receiver->PointerDown(0);
    receiver->PointerDown(0);  // the double press ended the timing
    EXPECT_EQ(Take(), (Log{"down", "double", "down"}));
}

TEST_F(MouseInputReceiverTest, PressesFurtherApartAreTwoSinglePresses) {
    Listen();
    receiver->PointerDown(-1);
    Wait(0.35);
    // The timing runs out by itself as frames pass; no further press is needed to end it.
    EXPECT_FALSE(receiver->IsTiming());
    receiver->PointerDown(-1);
    EXPECT_EQ(Take(), (Log{"down", "down"}));
}

TEST_F(MouseInputReceiverTest, APressWhileSilencedStillStartsTheTimer) {
    Listen();
    // Silencing holds back the events but not the timing, so the press after re-enabling is
    // reported as a double although the first one was never reported.
    receiver->SetUserInteractionEnabled(false);
    receiver->PointerDown(0);
    receiver->PointerEntered(0);
    receiver->PointerExited(0);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(receiver->IsTiming());
    receiver->SetUserInteractionEnabled(true);
    Wait(0.1);
    receiver->PointerDown(0);
    EXPECT_EQ(Take(), (Log{"double"}));
}

TEST_F(MouseInputReceiverTest, SecondFingersAreIgnoredUnlessMultitouchIsAllowed) {
    Listen();
    receiver->PointerDown(1);
    receiver->PointerEntered(1);
    receiver->PointerExited(2);
    EXPECT_TRUE(Take().empty());
    // An ignored finger does not start the timing either. That is why the same press, once allowed
    // below, is logged as "down" and not "double".
    EXPECT_FALSE(receiver->IsTiming());
    receiver->allowMultitouch = true;
    receiver->PointerDown(1);
    receiver->PointerEntered(1);
    receiver->PointerExited(2);
    EXPECT_EQ(Take(), (Log{"down", "enter", "exit"}));
}

TEST_F(MouseInputReceiverTest, WithoutSubscribersNothingIsRaisedAndNothingFails) {
    receiver->PointerDown(0);
    receiver->PointerEntered(0);
    receiver->PointerExited(0);
    EXPECT_TRUE(receiver->IsTiming());
    Wait(0.1);
    EXPECT_NEAR(receiver->TimeSinceLastClick(), 0.1f, 1e-4f);
    // A handler removed again is not called; removing an unknown one does nothing.
    auto handle = receiver->MouseDown().Add([this](MouseInputReceiver&) { log.push_back("x"); });
    receiver->MouseDown().Remove(handle);
    receiver->MouseDown().Remove(handle);
    // Waits past the interval, so that the next press is a single one and would reach the removed
    // handler if it were still attached. A double press raises only the other event and would
    // prove nothing.
    Wait(0.5);
    receiver->PointerDown(0);
    EXPECT_TRUE(Take().empty());
}

TEST_F(MouseInputReceiverTest, TheEnginesPointerEventsReachTheEvents) {
    Listen();
    PointerInput& pointers = PointerInput::Require();
    EXPECT_FALSE(MouseInputReceiver::IsLeftMouseButtonDown());
    // The press starts outside the box and then moves in. The receiver is entered but not pressed,
    // while the global button state still reads as down.
    pointers.QueueDown(PointerInput::MOUSE_LEFT_ID, {3.0f, 0.0f});
    pointers.QueueMove(PointerInput::MOUSE_LEFT_ID, {0.0f, 0.0f});
    Step();
    EXPECT_TRUE(MouseInputReceiver::IsLeftMouseButtonDown());
    EXPECT_EQ(Take(), (Log{"enter"}));
    // All three happen within one step and must be handled in the order queued: leaving, releasing
    // outside, then pressing inside, which enters before it presses.
    pointers.QueueMove(PointerInput::MOUSE_LEFT_ID, {3.0f, 0.0f});
    pointers.QueueUp(PointerInput::MOUSE_LEFT_ID, {3.0f, 0.0f});
    pointers.QueueDown(PointerInput::MOUSE_LEFT_ID, {0.1f, 0.1f});
    Step();
    EXPECT_EQ(Take(), (Log{"exit", "enter", "down"}));
}

}  // namespace
