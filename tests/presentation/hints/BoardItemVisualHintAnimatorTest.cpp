#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "presentation/BoardItemVisualAnimationsConfig.h"
#include "tests/presentation/hints/HintsTestSupport.h"

namespace {

using solvane::testing::HintsFixture;
using Props = BoardItemVisualAnimationsConfig::ShakeAnimationProperties;

// A frame time that adds up without rounding, and phases of four whole frames.
constexpr double FRAME = 1.0 / 64.0;
constexpr float PHASE = 4.0f / 64.0f;
constexpr float AMOUNT = 10.0f;

class BoardItemVisualHintAnimatorTest : public HintsFixture {
protected:
    void TearDown() override {
        BoardItemVisualAnimationsConfig::ForgetCachedInstance();
        HintsFixture::TearDown();
    }
    static Props Linear(int shakes, float delay) {
        return Props{AMOUNT,
                     PHASE,
                     PHASE,
                     shakes,
                     delay,
                     engine::EaseType::Linear,
                     engine::EaseType::Linear};
    }
};

// One value per frame: a rise of five frames (0 to the peak), a fall of five (the
// peak down to 0) that starts in the frame the rise ran out, the next rise likewise,
// and after the last fall the burst ends without a call.
TEST_F(BoardItemVisualHintAnimatorTest, TheWiggleTurnsOnceEachFrameThroughRiseAndFall) {
    auto& hint = BoardItemVisualAnimationsConfig::Instance().hintAnimationProperties;
    hint.wiggleProps = Linear(2, 0.0f);
    MakePlayBoard("R G\nG R");
    BoardItemVisual* visual = DizAt({0, 0})->Visuals();
    BoardItemVisualHintAnimator animator(visual);
    std::vector<float> degrees;
    animator.StartWiggle();
    degrees.push_back(visual->moveRoot()->LocalEulerAngles().z);
    for (int frame = 1; frame < 20; ++frame) {
        Step(FRAME);
        degrees.push_back(visual->moveRoot()->LocalEulerAngles().z);
    }
    const std::vector<float> rise = {0.0f, 2.5f, 5.0f, 7.5f, 10.0f};
    const std::vector<float> fall = {10.0f, 7.5f, 5.0f, 2.5f, 0.0f};
    std::vector<float> expected;
    for (int shake = 0; shake < 2; ++shake) {
        expected.insert(expected.end(), rise.begin(), rise.end());
        expected.insert(expected.end(), fall.begin(), fall.end());
    }
    ASSERT_EQ(degrees.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(degrees[i], expected[i], 1e-3f) << "frame " << i;
    EXPECT_TRUE(animator.IsWiggling());
    animator.StopWiggle();
    EXPECT_FALSE(animator.IsWiggling());
    EXPECT_EQ(visual->moveRoot()->LocalRotation(), engine::Quaternion::Identity());
}

// The burst itself: the pause first, one call per frame, no call after the last fall.
TEST_F(BoardItemVisualHintAnimatorTest, ABurstWaitsItsPauseAndEndsWithoutAFurtherCall) {
    MakePlayBoard("R G\nG R");
    BoardItemVisual* host = DizAt({0, 0})->Visuals();
    std::vector<float> calls;
    const engine::RoutineHandle burst =
        host->StartRoutine(BoardItemVisualHintAnimator::ShakeRoutine(
            Linear(1, 8.0f / 64.0f), [&calls](float value) { calls.push_back(value); }));
    for (int frame = 0; frame < 7; ++frame)
        Step(FRAME);
    EXPECT_TRUE(calls.empty());
    for (int frame = 0; frame < 30 && !burst.IsDone(); ++frame)
        Step(FRAME);
    EXPECT_TRUE(burst.IsDone());
    ASSERT_EQ(calls.size(), 10u);
    EXPECT_FLOAT_EQ(calls.front(), 0.0f);
    EXPECT_FLOAT_EQ(calls[4], AMOUNT);
    EXPECT_FLOAT_EQ(calls[5], AMOUNT);
    EXPECT_FLOAT_EQ(calls.back(), 0.0f);
}

// A zero-length phase is already over: the peak shows for one frame, never a NaN.
TEST_F(BoardItemVisualHintAnimatorTest, ZeroDurationsGiveThePeakAndNoNaN) {
    MakePlayBoard("R G\nG R");
    BoardItemVisual* host = DizAt({0, 0})->Visuals();
    std::vector<float> calls;
    Props props = Linear(1, 0.0f);
    props.shakeDurationIn = 0.0f;
    props.shakeDurationOut = 0.0f;
    const engine::RoutineHandle burst =
        host->StartRoutine(BoardItemVisualHintAnimator::ShakeRoutine(
            props, [&calls](float value) { calls.push_back(value); }));
    for (int frame = 0; frame < 5 && !burst.IsDone(); ++frame)
        Step(FRAME);
    EXPECT_TRUE(burst.IsDone());
    EXPECT_EQ(calls, (std::vector<float>{AMOUNT, 0.0f}));
}

// Recycling the visual ends its hint routines with it.
TEST_F(BoardItemVisualHintAnimatorTest, TheRoutinesEndWhenTheVisualGoesInactive) {
    MakePlayBoard("R G\nG R");
    BoardItemVisual* visual = DizAt({0, 0})->Visuals();
    BoardItemVisualHintAnimator animator(visual);
    animator.StartWiggle();
    animator.StartBump({1.0f, 0.0f, 0.0f});
    visual->GetGameObject()->SetActive(false);
    Step(FRAME);
    EXPECT_FALSE(animator.IsWiggling());
    EXPECT_FALSE(animator.IsBumping());
}

}  // namespace
