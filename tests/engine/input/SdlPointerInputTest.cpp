/*
 * Feeds hand-built SDL mouse and touch events to the sink and compares the outcome as lists of
 * text. The first fixture gives the sink a callback, so its tests see the raw actions: ids, order
 * and flipped coordinates. The second lets the sink queue for the event system and steps the
 * engine once per batch, so its tests see what components receive. Both rely on the screen size
 * set in SetUp, because finger positions are fractions of it.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/PointerInput.h"
#include "engine/input/SdlPointerInput.h"
#include "engine/render/Screen.h"
#include "tests/engine/input/PointerRecorder.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::PointerAction;
using engine::PointerActionKind;
using engine::SdlPointerInput;
using engine::Vector2;
using Log = std::vector<std::string>;

// The sides differ, so a swapped axis shows up in the expected positions. Quarter fractions of
// both give whole pixels, such as 0.25 of 400 = 100.
constexpr int WIDTH = 400;
constexpr int HEIGHT = 800;

// SDL_Event is a union whose members share the leading type field, so setting it through button
// also sets the event's own type. The which argument names the mouse; passing SDL_TOUCH_MOUSEID
// marks an event SDL made from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.button.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Positions are fractions of the window from 0 to 1, with y running down. A finger is identified
// by touch device and finger id together, which is why the device can be overridden.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Actions written as "kind id (x, y)" so a whole run compares in one line.
std::string Describe(const PointerAction& action) {
    // Indexed by the numeric value of the kind, so this order must match the enumerators of
    // PointerActionKind.
    const char* kinds[] = {"Down", "Move", "Up", "Cancel", "CancelAll"};
    return std::string(kinds[static_cast<int>(action.kind)]) + " " +
           std::to_string(action.pointerId) + " (" +
           std::to_string(static_cast<int>(action.screenPosition.x)) + ", " +
           std::to_string(static_cast<int>(action.screenPosition.y)) + ")";
}

class SdlPointerInputTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The screen size is static state that other tests share, so it is saved here and put back
        // in TearDown.
        _screenBefore = engine::Screen::Size();
        engine::Screen::SetSize({WIDTH, HEIGHT});
    }
    void TearDown() override {
        engine::Screen::SetSize(_screenBefore);
        EngineFixture::TearDown();
    }

    // Returns what the callback has recorded since the last call and leaves the list empty, so
    // successive expectations in a test don't see each other's actions.
    Log Feed(SdlPointerInput& sink, std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& event : events)
            sink.HandleSdlEvent(event);
        return std::exchange(actions, {});
    }

    // The callback captures this fixture and writes to its list, so the sink must not be used
    // after the fixture is gone.
    SdlPointerInput Capturing() {
        return SdlPointerInput(
            [this](const PointerAction& action) { actions.push_back(Describe(action)); });
    }

    Log actions;

private:
    engine::ScreenSize _screenBefore;
};

TEST_F(SdlPointerInputTest, MouseButtonsBecomeNegativePointersInScreenSpace) {
    SdlPointerInput sink = Capturing();
    // SDL's y runs down from the top; the screen's runs up from the bottom.
    EXPECT_EQ(Feed(sink, {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)}),
              (Log{"Down -1 (10, 780)"}));
    // Right becomes -2 and middle -3, while the extra X1 button produces no action at all, hence
    // two results from three events.
    EXPECT_EQ(Feed(sink, {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20),
                          MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 20),
                          MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 10, 20)}),
              (Log{"Down -2 (10, 780)", "Down -3 (10, 780)"}));
    // Motion moves the hovering left pointer and every other held button.
    EXPECT_EQ(Feed(sink, {MouseMotion(30, 40)}),
              (Log{"Move -1 (30, 760)", "Move -2 (30, 760)", "Move -3 (30, 760)"}));
    // Once right and middle are up, motion reports only -1. SDL y 0 is the top edge, which maps to
    // 800 - 0 = 800.
    EXPECT_EQ(
        Feed(sink, {MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 30, 40),
                    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 30, 40), MouseMotion(50, 0)}),
        (Log{"Up -2 (30, 760)", "Up -3 (30, 760)", "Move -1 (50, 800)"}));
}

TEST_F(SdlPointerInputTest, TouchesTakeTheLowestFreeIdInOrderOfArrival) {
    SdlPointerInput sink = Capturing();
    // Finger 501 at (0.25, 0.75) lands at x = 0.25 * 400 = 100 and y = (1 - 0.75) * 800 = 200.
    EXPECT_EQ(Feed(sink, {Finger(SDL_FINGERDOWN, 501, 0.25f, 0.75f),
                          Finger(SDL_FINGERDOWN, 502, 0.5f, 0.5f),
                          Finger(SDL_FINGERDOWN, 88, 1.0f, 0.0f, 9)}),
              (Log{"Down 0 (100, 200)", "Down 1 (200, 400)", "Down 2 (400, 800)"}))
        << "a finger of another touch device is another finger";
    EXPECT_EQ(Feed(sink, {Finger(SDL_FINGERUP, 501, 0.25f, 0.75f),
                          Finger(SDL_FINGERMOTION, 502, 0.5f, 0.25f),
                          Finger(SDL_FINGERDOWN, 503, 0.0f, 1.0f)}),
              (Log{"Up 0 (100, 200)", "Move 1 (200, 600)", "Down 0 (0, 0)"}))
        << "the lifted finger's id 0 is taken by the next finger";
    // Ids 0, 1 and 2 are held by fingers 503, 502 and 88, so the next free one is 3.
    EXPECT_EQ(Feed(sink, {Finger(SDL_FINGERDOWN, 504, 0.0f, 1.0f)}), (Log{"Down 3 (0, 0)"}));
    EXPECT_EQ(sink.FingerCount(), 4u);

    // Lifts and moves of fingers that never touched are dropped; a finger
    // touching again after a lost lift keeps its id.
    EXPECT_EQ(Feed(sink, {Finger(SDL_FINGERUP, 999, 0.0f, 0.0f),
                          Finger(SDL_FINGERMOTION, 999, 0.0f, 0.0f),
                          Finger(SDL_FINGERDOWN, 502, 0.5f, 0.5f)}),
              (Log{"Down 1 (200, 400)"}));
}

// With touch emulation SDL reports one physical press as both a touch and a mouse event. Acting on
// both would double the press, so events carrying either marker id must yield no action and take
// no finger id.
TEST_F(SdlPointerInputTest, EventsMadeUpFromTheOtherDeviceAreDropped) {
    SdlPointerInput sink = Capturing();
    EXPECT_EQ(
        Feed(sink, {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID),
                    MouseMotion(2, 2, SDL_TOUCH_MOUSEID),
                    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID),
                    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)}),
        Log{});
    EXPECT_EQ(sink.FingerCount(), 0u);
}

TEST_F(SdlPointerInputTest, LosingFocusFreesTheFingersIds) {
    SdlPointerInput sink = Capturing();
    // The returned actions are discarded; the call is made to press two fingers and empty the
    // list. The last expectation would therefore also catch any action sent to the callback by the
    // focus change itself.
    Feed(sink, {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f)});
    app->NotifyFocus(false);
    app->NotifyFocus(true);
    EXPECT_EQ(sink.FingerCount(), 0u);
    // Their lifts may never come; if they do they are dropped, and a new
    // finger starts again at 0.
    EXPECT_EQ(
        Feed(sink, {Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)}),
        (Log{"Down 0 (200, 400)"}));
}

// Synthetic SDL events through the whole path: the sink queues for the
// application's event system, which delivers to the components.
class SdlPointerDeliveryTest : public SdlPointerInputTest {
protected:
    void SetUp() override {
        // The base setup comes first because the boxes need the running engine and the screen
        // size.
        SdlPointerInputTest::SetUp();
        // One world unit per screen pixel; boxes 100 px wide on the bottom half.
        MakeBox("left", {100.0f, 200.0f});
        MakeBox("right", {300.0f, 200.0f});
    }

    // The collider is centred on the object, so a centre of (100, 200) covers x 50 to 150 and y
    // 150 to 250. Each recorder writes to the fixture's log under the object's name.
    void MakeBox(const char* name, Vector2 centre) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->GetTransform()->SetPosition(centre.ToVector3());
        object->AddComponent<engine::BoxCollider2D>(Vector2{100.0f, 100.0f});
        object->AddComponent<solvane::testing::PointerRecorder>(log);
    }

    // The whole batch is queued before a single Step, so the result also shows that several events
    // in one frame are delivered in order.
    Log Send(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& event : events)
            sink.HandleSdlEvent(event);
        Step();
        return std::exchange(log, {});
    }

    Log log;
    SdlPointerInput sink;
};

TEST_F(SdlPointerDeliveryTest, ComponentsGetEnterAndExitWhileHeldWithThePointerIds) {
    // Left box: x 50..150, screen y 150..250, so SDL y 550..650 or finger y 0.6875..0.8125.
    EXPECT_EQ(Send({Finger(SDL_FINGERDOWN, 40, 0.25f, 0.75f)}),
              (Log{"left.Enter(0)", "left.Down(0)"}));
    EXPECT_TRUE(engine::PointerInput::IsPrimaryDown());
    // The finger moves from x 100 to x 300 while held. Enter and exit follow the position, but the
    // press still belongs to the left box.
    EXPECT_EQ(Send({Finger(SDL_FINGERMOTION, 40, 0.75f, 0.75f)}),
              (Log{"left.Exit(0)", "right.Enter(0)"}));
    EXPECT_EQ(Send({Finger(SDL_FINGERDOWN, 41, 0.25f, 0.75f)}),
              (Log{"left.Enter(1)", "left.Down(1)"}));
    // The release goes to the box that was pressed, not the one under the finger. There is no
    // click, because the finger came up over another box.
    EXPECT_EQ(Send({Finger(SDL_FINGERUP, 40, 0.75f, 0.75f)}), (Log{"left.Up(0)", "right.Exit(0)"}));
    // Finger 41 is still down, but it holds id 1, and only id 0 counts as the primary touch.
    EXPECT_FALSE(engine::PointerInput::IsPrimaryDown()) << "only the second touch is left";
    // Pressed and released over the same box, so a click follows the up. The exit comes last
    // because a lifted finger no longer hovers.
    EXPECT_EQ(Send({Finger(SDL_FINGERUP, 41, 0.25f, 0.75f)}),
              (Log{"left.Up(1)", "left.Click(1)", "left.Exit(1)"}));

    // The mouse, and the touch SDL turned into mouse events, which is dropped.
    EXPECT_EQ(Send({MouseMotion(100, 600), MouseMotion(300, 600, SDL_TOUCH_MOUSEID)}),
              (Log{"left.Enter(-1)"}));
    EXPECT_EQ(
        Send({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 600), MouseMotion(300, 600)}),
        (Log{"left.Down(-1)", "left.Exit(-1)", "right.Enter(-1)"}));
    // Again no click after a drag to the other box. Unlike a finger, the mouse stays over the
    // right box after release, so no exit is sent.
    EXPECT_EQ(Send({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, 600)}),
              (Log{"left.Up(-1)"}));
}

// Turning multi-touch off filters at delivery: the second finger's down, move and lift reach no
// component, although it is over a box each time.
TEST_F(SdlPointerDeliveryTest, WithoutMultiTouchASecondFingerIsIgnored) {
    engine::PointerInput::Require().SetMultiTouchEnabled(false);
    EXPECT_EQ(
        Send({Finger(SDL_FINGERDOWN, 40, 0.25f, 0.75f), Finger(SDL_FINGERDOWN, 41, 0.75f, 0.75f)}),
        (Log{"left.Enter(0)", "left.Down(0)"}));
    EXPECT_EQ(
        Send({Finger(SDL_FINGERMOTION, 41, 0.25f, 0.75f), Finger(SDL_FINGERUP, 41, 0.25f, 0.75f)}),
        Log{});
    // The first finger gone, the next one to touch is the first touch again.
    EXPECT_EQ(
        Send({Finger(SDL_FINGERUP, 40, 0.25f, 0.75f), Finger(SDL_FINGERDOWN, 42, 0.75f, 0.75f)}),
        (Log{"left.Up(0)", "left.Click(0)", "left.Exit(0)", "right.Enter(0)", "right.Down(0)"}));
}

}  // namespace
