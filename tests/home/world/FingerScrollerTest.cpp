/*
 * Checks how far a held pointer shifts the transforms given to a scroller, first through the pure
 * shift function, then through queued pointer events played frame by frame. Input is only queued
 * by the test and takes effect when a frame is stepped, so each event is followed by a step before
 * anything is read.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/PointerInput.h"
#include "home/world/FingerScroller.h"
#include "tests/engine/ui/UiTestSupport.h"

using engine::PointerInput;

namespace {

class FingerScrollerTest : public solvane::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        scroller = engine::GameObject::Create("Scroller")->AddComponent<FingerScroller>();
        listed = engine::GameObject::Create("Listed");
        listed->GetTransform()->SetPosition({1.0f, 2.0f, 0.0f});
        // The object is not a child of the scroller; it moves only because its transform is listed
        // here.
        scroller->AddTransform(listed->GetTransform());
        input = &PointerInput::Require();
    }
    float X() const { return listed->GetTransform()->Position().x; }

    FingerScroller* scroller = nullptr;
    engine::GameObject* listed = nullptr;
    PointerInput* input = nullptr;
};

TEST_F(FingerScrollerTest, ShiftGrowsWithTheDistanceFromTheCentre) {
    struct Case {
        const char* name;
        float x;
        float expected;
    };
    // The shift runs linearly from -0.25 to 0.25 across the width: at three quarters, (0.75 - 0.5)
    // * 0.5 = 0.125.
    const Case cases[] = {
        {"centre", WIDTH * 0.5f, 0.0f},
        {"right edge", WIDTH, 0.25f},
        {"left edge", 0.0f, -0.25f},
        {"three quarters", WIDTH * 0.75f, 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(FingerScroller::ShiftFor(c.x, WIDTH), c.expected);
    }
    EXPECT_FLOAT_EQ(FingerScroller::ShiftFor(10, 0), 0.0f) << "no screen, no shift";
}

TEST_F(FingerScrollerTest, HoldingShiftsEveryFrameButThePressAndTheRelease) {
    const engine::Vector2 right{static_cast<float>(WIDTH), 400.0f};
    input->QueueDown(PointerInput::FIRST_TOUCH_ID, right);
    Step();
    EXPECT_TRUE(scroller->IsMouseDown());
    EXPECT_FLOAT_EQ(X(), 1.0f) << "the press frame shifts nothing";
    // Four held frames at 0.25 each take x from 1 to 2.
    StepFrames(4);
    EXPECT_FLOAT_EQ(X(), 2.0f) << "a quarter unit a frame at the right edge";
    input->QueueMove(PointerInput::FIRST_TOUCH_ID, {WIDTH * 0.5f, 400.0f});
    Step();
    EXPECT_FLOAT_EQ(X(), 2.0f) << "nothing at the centre";
    // The release is at the left edge, where a held frame would shift by -0.25, so a shift on
    // release would show as 1.75.
    input->QueueUp(PointerInput::FIRST_TOUCH_ID, {0.0f, 400.0f});
    Step();
    EXPECT_FALSE(scroller->IsMouseDown());
    StepFrames(3);
    EXPECT_FLOAT_EQ(X(), 2.0f);
    EXPECT_FLOAT_EQ(listed->GetTransform()->Position().y, 2.0f);
}

}  // namespace
