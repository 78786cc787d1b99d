/*
 * Checks the frame rate meter by stepping the engine with chosen frame times and reading the rate,
 * the text and the on/off state after each stretch. The tests also switch the meter by touch and
 * by key, and check the size of its line on screen.
 */
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/math/Vector2.h"
#include "engine/render/Screen.h"
#include "foundation/debug/FPSDisplay.h"
#include "tests/support/EngineFixture.h"

namespace {

class FPSDisplayTest : public solvane::testing::EngineFixture {
protected:
    void TearDown() override {
        // The key query and the time scale are static and would outlast the test. The query set by
        // the H key test refers to a local variable, so it must be dropped before it can be asked
        // again.
        FPSDisplay::SetKeyDownQuery({});
        engine::Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }

    FPSDisplay& Meter() { return *FPSDisplay::Instance(); }
    engine::PointerInput& Pointers() { return engine::PointerInput::Require(); }
};

TEST_F(FPSDisplayTest, TheRateIsMeasuredOverEachHalfSecond) {
    EXPECT_EQ(FPSDisplay::FPS(), 0.0f);
    // At 60 frames a second, 20 frames last a third of a second; the 11 that follow take the total
    // past the half second.
    StepFrames(20);
    EXPECT_EQ(FPSDisplay::FPS(), 0.0f) << "measured before the interval ended";
    StepFrames(11);
    EXPECT_NEAR(FPSDisplay::FPS(), 60.0f, 0.01f);
    EXPECT_EQ(Meter().FpsText(), "60.00 fps");

    // Forty frames last 1.33 seconds, long enough for a full interval at the new rate after the
    // one already begun.
    for (int i = 0; i < 40; ++i)
        Step(1.0 / 30.0);
    EXPECT_NEAR(FPSDisplay::FPS(), 30.0f, 0.01f);
}

TEST_F(FPSDisplayTest, ThePausedGameReadsZero) {
    FPSDisplay::FPS();
    engine::Time::SetTimeScale(0.0f);
    StepFrames(31);
    EXPECT_EQ(FPSDisplay::FPS(), 0.0f);
    EXPECT_EQ(Meter().FpsText(), "0.00 fps");
}

TEST_F(FPSDisplayTest, TwoFingersOfWhichTheFirstIsNewToggleTheMeterOnce) {
    FPSDisplay::FPS();
    // Both fingers go down before the same step, so they arrive in one frame.
    Pointers().QueueDown(0, {10, 10});
    Pointers().QueueDown(1, {20, 20});
    Step();
    EXPECT_FALSE(Meter().IsDisplayEnabled());
    Step();
    EXPECT_FALSE(Meter().IsDisplayEnabled()) << "held fingers toggled again";

    // While off nothing is counted.
    StepFrames(40);
    EXPECT_EQ(FPSDisplay::FPS(), 0.0f);

    // A second finger joining a held one is not a new gesture.
    Pointers().QueueUp(1, {20, 20});
    // Finger 0 stays down, so finger 2 joins a held one. A toggle here would turn the meter back
    // on.
    Step();
    Pointers().QueueDown(2, {30, 30});
    Step();
    EXPECT_FALSE(Meter().IsDisplayEnabled());
}

TEST_F(FPSDisplayTest, TheHKeyTogglesTheMeter) {
    FPSDisplay::FPS();
    bool pressed = false;
    // Captures pressed by reference, so the test can press and release the key between frames.
    FPSDisplay::SetKeyDownQuery([&](std::string_view key) { return pressed && key == "H"; });
    pressed = true;
    Step();
    EXPECT_FALSE(Meter().IsDisplayEnabled());
    pressed = false;
    Step();
    EXPECT_FALSE(Meter().IsDisplayEnabled());
    pressed = true;
    Step();
    EXPECT_TRUE(Meter().IsDisplayEnabled());
}

TEST_F(FPSDisplayTest, TheLineSpansTheScreenAtAFiftiethOfItsHeight) {
    FPSDisplay::Init("build 12");
    Step();
    EXPECT_EQ(Meter().AdditionalText(), "build 12");
    EXPECT_EQ(Meter().GuiRect().width, static_cast<float>(engine::Screen::Width()));
    // The division is done in integers before the cast: a height of 1080 would give 21, not 21.6.
    EXPECT_EQ(Meter().GuiRect().height, static_cast<float>(engine::Screen::Height() / 50));
    EXPECT_EQ(Meter().AdditionalTextStyle().fontSize, engine::Screen::Height() / 50);
}

}  // namespace
