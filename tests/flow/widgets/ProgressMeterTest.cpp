/*
 * Checks a progress meter's values, tweens, callbacks, shake and idle shimmer on a small test
 * meter. Each test initializes the meter, changes it, then steps frames and compares the fill
 * amounts of the two images with the values the meter reports. Those values jump to the target at
 * once while the images follow over time, so many tests check both. The waits are built from the
 * widget's own durations plus a few frames of slack.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/pools/DeltaPoolController.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectMask.h"
#include "flow/widgets/ProgressMeter.h"
#include "flow/widgets/ProgressMeterIdleAnimationCircular.h"
#include "flow/widgets/ProgressMeterIdleAnimationHorizontal.h"
#include "flow/widgets/ProgressMeterShakeAnimation.h"
#include "tests/flow/widgets/ProgressMeterSupport.h"
#include "tests/support/ExpectThrows.h"
#include "tests/support/Near.h"

using solvane::testing::Near;

namespace {

constexpr float FILL = ProgressMeter::DURATION_FOR_PROGRESS_FILL;
constexpr float DELAY = ProgressMeter::AMOUNT_DELAY;
// Advance turns seconds into frames with this, so its waits are right as long as the fixture steps
// 1/60 s a frame.
constexpr float FRAME = 1.0f / 60.0f;
const engine::Color GOLD{1.0f, 0.8f, 0.1f, 1.0f};
const engine::Color GOLD_PREVIEW{1.0f, 0.9f, 0.5f, 1.0f};
const engine::Color BLUE{0.2f, 0.4f, 1.0f, 1.0f};

class ProgressMeterTest : public solvane::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        root = solvane::testing::MakeCanvas()->GetRectTransform();
        parts = solvane::testing::MakeTestMeter(root);
        meter = parts.meter;
    }

    // Runs frames until `seconds` have passed since now.
    void Advance(float seconds) {
        // Adding a half before the cast rounds to the nearest frame. 0.15 s is 9 frames, and a
        // float quotient just under 9 would otherwise be cut to 8.
        const int frames = static_cast<int>(seconds / FRAME + 0.5f);
        StepFrames(frames);
    }

    engine::RectTransform* root = nullptr;
    solvane::testing::TestMeter parts;
    ProgressMeter* meter = nullptr;
};

TEST_F(ProgressMeterTest, InitializationClampsSnapsAndStyles) {
    struct Case {
        const char* name;
        float current;
        bool fullStyle;
        float expectedValue;
        engine::Color expectedColor;
    };
    const Case cases[] = {
        {"above the end shows a full bar in the full style", 12, true, 10, GOLD},
        {"a full bar without a full style keeps the default", 10, false, 10, BLUE},
        {"a partial bar keeps the default", 4, true, 4, BLUE},
        {"the start shows an empty bar", 0, true, 0, BLUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One meter serves all the rows, so each row sets all three colours again before it
        // initializes; otherwise the style of the row before would leak in.
        meter->DefaultColor = BLUE;
        meter->FullColor = c.fullStyle ? GOLD : ProgressMeter::NO_FULL_STYLE;
        meter->FullPreviewColor = c.fullStyle ? GOLD_PREVIEW : ProgressMeter::NO_FULL_STYLE;
        meter->InitializeProgressMeter(0, 10, c.current);
        EXPECT_FLOAT_EQ(meter->Values().CurrentValue(), c.expectedValue);
        EXPECT_FLOAT_EQ(meter->Values().CurrentPreviewValue(), c.expectedValue);
        EXPECT_FLOAT_EQ(parts.fill->FillAmount(), c.expectedValue / 10);
        EXPECT_FLOAT_EQ(parts.preview->FillAmount(), c.expectedValue / 10);
        EXPECT_TRUE(Near(parts.fill->GetColor(), c.expectedColor));
    }
}

// The start must lie strictly below the end, and the current value must not lie below the start. A
// current value above the end is not an error: the test before this one shows it clamped.
TEST_F(ProgressMeterTest, BadInitialValuesAreRefused) {
    struct Case {
        const char* name;
        float start, end, current;
        const char* reason;
    };
    const Case cases[] = {
        {"equal ends", 5, 5, 5, "The startValue needs to be less than endValue."},
        {"reversed ends", 6, 5, 5, "The startValue needs to be less than endValue."},
        {"current below start", 2, 5, 1,
         "The currentValue needs to be greater than or equal to the startValue."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        solvane::testing::ExpectThrows<engine::ArgumentException>(
            [&] { meter->InitializeProgressMeter(c.start, c.end, c.current); }, c.reason);
    }
}

TEST_F(ProgressMeterTest, SnappedAmountsReportWhatDidNotFit) {
    struct Case {
        const char* name;
        bool add;
        float amount;
        float expectedValue;
        float expectedRemainder;
    };
    const Case cases[] = {
        {"adding past the end", true, 5, 10, 3},
        {"adding within the bar", true, 1, 9, 0},
        {"subtracting past the start", false, 12, 0, 4},
        {"subtracting within the bar", false, 3, 5, 0},
    };
    // The art may fill from 0.1 to 1 - 0.2 = 0.8, a span of 0.7. A value of 9 therefore shows as
    // 0.1 + 0.9 * 0.7 = 0.73.
    meter->FrontPaddingNormalized = 0.1f;
    meter->RearPaddingNormalized = 0.2f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        meter->InitializeProgressMeter(0, 10, 8);
        // No row expects -1, so a call that leaves the remainder unwritten fails the check. Adding
        // 5 to 8 reaches 13, which stops at 10 and reports 3.
        float remainder = -1;
        if (c.add)
            meter->AddAmount(c.amount, remainder, true);
        else
            meter->SubtractAmount(c.amount, remainder, true);
        EXPECT_FLOAT_EQ(meter->Values().CurrentValue(), c.expectedValue);
        EXPECT_FLOAT_EQ(remainder, c.expectedRemainder);
        // The padding keeps both ends of the art empty.
        EXPECT_FLOAT_EQ(parts.fill->FillAmount(), 0.1f + c.expectedValue / 10 * 0.7f);
        EXPECT_FALSE(meter->IsAnimating());
    }
}

TEST_F(ProgressMeterTest, TweenedChangeMovesPreviewFirstThenMainAfterItsDelay) {
    meter->InitializeProgressMeter(0, 10, 0);
    meter->SetEase(engine::EaseType::Linear);
    bool done = false;
    // The preview runs from 0 to 0.5 s, the delay lasts until 0.7 s and the main fill runs until
    // 1.2 s. The samples below fall at about 0.52, 0.67, 0.97 and 1.27 s: preview done, main still
    // waiting, main about half-way, all finished.
    meter->SetProgress(0.5f, 0.5f, 0.2f, true, [&] { done = true; });
    EXPECT_FLOAT_EQ(meter->GetProgress(), 0.5f);
    EXPECT_TRUE(meter->IsAnimating());
    Advance(0.5f + FRAME);
    EXPECT_NEAR(parts.preview->FillAmount(), 0.5f, 1e-4f);
    Advance(0.15f);
    EXPECT_FLOAT_EQ(parts.fill->FillAmount(), 0.0f) << "the main fill waits for its delay";
    Advance(0.3f);
    EXPECT_NEAR(parts.fill->FillAmount(), 0.25f, 0.03f);
    EXPECT_FALSE(done);
    Advance(0.3f);
    EXPECT_FLOAT_EQ(parts.fill->FillAmount(), 0.5f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(meter->IsAnimating());
}

TEST_F(ProgressMeterTest, SetProgressWithEaseWaitsAndFollowsItsEase) {
    meter->InitializeProgressMeter(0, 10, 0);
    int done = 0;
    meter->SetProgressWithEase(1.0f, engine::EaseType::QuadIn, 0.4f, false, [&] { ++done; });
    Advance(DELAY - 2 * FRAME);
    EXPECT_FLOAT_EQ(parts.fill->FillAmount(), 0.0f);
    // The preview value follows the new progress even though the preview image was told to stay,
    // so value and image differ here.
    EXPECT_FLOAT_EQ(meter->Values().CurrentPreviewValue(), 10.0f);
    EXPECT_FLOAT_EQ(parts.preview->FillAmount(), 0.0f) << "the preview fill was not asked to move";
    // This ends the delay and goes 0.2 s into the 0.4 s tween. The tolerance of 0.03 takes up a
    // frame of error either way.
    Advance(2 * FRAME + 0.2f);
    // Half-way through a quad-in tween the fill stands at a quarter.
    EXPECT_NEAR(parts.fill->FillAmount(), engine::Ease::Evaluate(engine::EaseType::QuadIn, 0.5f),
                0.03f);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(parts.fill->FillAmount(), 1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(ProgressMeterTest, ALaterChangeCancelsTheEarlierOneAndItsCallback) {
    meter->InitializeProgressMeter(0, 10, 0);
    bool done = false;
    meter->SetProgress(0.5f, 1.0f, 0.0f, false, [&] { done = true; });
    Advance(0.3f);
    // The sum starts from the value 5 that the first call set at once, not from the partly grown
    // fill, so the result is 6. The first call's callback is dropped, not run early.
    meter->AddAmount(1, false);
    Advance(2.0f);
    EXPECT_FALSE(done);
    EXPECT_FLOAT_EQ(meter->Values().CurrentValue(), 6.0f);
    EXPECT_FLOAT_EQ(parts.fill->FillAmount(), 0.6f);
}

TEST_F(ProgressMeterTest, ASnapStopsARunningTweenFromOverwritingIt) {
    meter->InitializeProgressMeter(0, 10, 0);
    meter->SetProgress(0.9f, 1.0f, 0.0f, true);
    Advance(0.2f);
    meter->SnapSetProgress(0.2f, true);
    // Left alone, the preview and then the main fill would take one second each and end at 2.0 s.
    // The check comes at 2.2 s, when a surviving tween would have written 0.9.
    Advance(2.0f);
    EXPECT_FLOAT_EQ(parts.fill->FillAmount(), 0.2f);
    EXPECT_FLOAT_EQ(parts.preview->FillAmount(), 0.2f);
}

TEST_F(ProgressMeterTest, TweenedSubtractionHonoursItsSnapFlag) {
    meter->InitializeProgressMeter(0, 10, 8);
    meter->SubtractAmount(2, true, false);
    EXPECT_FLOAT_EQ(parts.fill->FillAmount(), 0.6f);
    EXPECT_FALSE(meter->IsAnimating());
    // The same call without the snap leaves the image at 0.6 until its delay has passed, though
    // the amount is taken off the value straight away.
    meter->SubtractAmount(2, false, false);
    EXPECT_FLOAT_EQ(parts.fill->FillAmount(), 0.6f);
    Advance(DELAY + FILL + 4 * FRAME);
    EXPECT_FLOAT_EQ(parts.fill->FillAmount(), 0.4f);
}

TEST_F(ProgressMeterTest, PreviewRunsAheadAndResetReturnsToStart) {
    meter->InitializeProgressMeter(0, 10, 2);
    meter->ShowPreviewByAdditionalAmount(3, false);
    Advance(ProgressMeter::PREVIEW_SECONDS + 2 * FRAME);
    EXPECT_FLOAT_EQ(parts.preview->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(parts.fill->FillAmount(), 0.2f);
    EXPECT_FLOAT_EQ(meter->GetPreviewProgressRemaining(), 5.0f);
    // 20 more lies far beyond the end, so the preview stops at a full bar.
    meter->ShowPreviewByAdditionalAmount(20, true);
    EXPECT_FLOAT_EQ(parts.preview->FillAmount(), 1.0f);

    // The reset empties the preview at once, while the main fill tweens down and needs the wait
    // that follows.
    meter->ResetProgress(false);
    EXPECT_FLOAT_EQ(parts.preview->FillAmount(), 0.0f);
    Advance(2 * FILL + DELAY + 4 * FRAME);
    EXPECT_FLOAT_EQ(parts.fill->FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(meter->GetProgressRemaining(), 10.0f);
}

TEST_F(ProgressMeterTest, SetEndValueKeepsTheShareOfTheBar) {
    meter->InitializeProgressMeter(0, 10, 5);
    // 5 of 10 is half the bar, so with the end at 20 the value becomes 10 and the fill need not
    // move.
    meter->SetEndValue(20);
    EXPECT_FLOAT_EQ(meter->Values().CurrentValue(), 10.0f);
    EXPECT_FLOAT_EQ(meter->GetEndValue(), 20.0f);
}

TEST_F(ProgressMeterTest, ShakeKicksByTheChangeAndSpringsBack) {
    auto* shake = meter->GetGameObject()->AddComponent<ProgressMeterShakeAnimation>();
    meter->shakeComponent = shake;
    meter->InitializeProgressMeter(0, 10, 0);
    const engine::Vector3 rest = meter->GetTransform()->LocalPosition();
    EXPECT_TRUE(Near(shake->OriginalLocalPosition(), rest));

    // The same seed gives the same two draws the shake makes.
    engine::Random::InitState(77);
    const float rx = engine::Random::Range(shake->shakeRangeLow, shake->shakeRangeHigh);
    const float ry = engine::Random::Range(shake->shakeRangeLow, shake->shakeRangeHigh);
    // The two draws above moved the generator on, so it is seeded again right before the change.
    // Any other draw made in between would shift the numbers and break the comparison.
    engine::Random::InitState(77);
    meter->SetProgress(0.1f, FILL, 0.0f, true);
    Step();
    // The kick is each draw times the change in progress, here 0.1, with x drawn before y. The
    // depth stays as it was.
    const engine::Vector3 kicked{rest.x + rx * 0.1f, rest.y + ry * 0.1f, rest.z};
    EXPECT_TRUE(Near(meter->GetTransform()->LocalPosition(), kicked, 1e-3f));
    EXPECT_TRUE(shake->IsShaking());
    Advance(ProgressMeterShakeAnimation::RETURN_DELAY +
            ProgressMeterShakeAnimation::RETURN_SECONDS + 2 * FRAME);
    EXPECT_TRUE(Near(meter->GetTransform()->LocalPosition(), rest));
    EXPECT_FALSE(shake->IsShaking());
}

class ProgressMeterIdleTest : public ProgressMeterTest {
protected:
    template <typename Idle>
    Idle* AddIdle() {
        // The idle component sits on the meter's own object and is not assigned to a field of the
        // meter, unlike the shake. It gets its prefab and mask before the test initializes the
        // meter.
        auto* idle = meter->GetGameObject()->AddComponent<Idle>();
        idle->gradientPrefab = solvane::testing::ShimmerTemplate();
        idle->progressMeterAndMask = parts.fill;
        return idle;
    }
    int ShimmersOut() const {
        // The key is the default name of ShimmerTemplate. A pool that does not exist yet counts as
        // no shimmers out.
        auto pool = DeltaPoolController::GetPoolForKey("TestShimmer");
        return pool ? pool->SpawnedCount() : 0;
    }
};

TEST_F(ProgressMeterIdleTest, CircularShimmerRunsOnlyWhileNearlyFull) {
    auto* idle = AddIdle<ProgressMeterIdleAnimationCircular>();
    meter->InitializeProgressMeter(0, 10, 5);
    EXPECT_FALSE(idle->IsIdleAnimationPlaying());
    EXPECT_EQ(ShimmersOut(), 1) << "set-up holds one shimmer";
    EXPECT_NE(parts.fill->GetGameObject()->GetComponent<engine::RectMask>(), nullptr);

    meter->SetProgress(0.8f, FILL, 0.0f, true);
    EXPECT_FALSE(idle->IsIdleAnimationPlaying()) << "the idle test waits for the tween";
    // With no delay the change takes one fill time for the preview and one for the main fill. The
    // idle test runs after both.
    Advance(2 * FILL + 2 * FRAME);
    ASSERT_TRUE(idle->IsIdleAnimationPlaying());
    engine::Image* shimmer = idle->IdleGradient();
    ASSERT_NE(shimmer, nullptr);
    EXPECT_TRUE(Near(shimmer->GetRectTransform()->Size(), {200, 20}));
    // Each duration turns the shimmer a quarter clockwise, so 1.5 of them give about -135 degrees,
    // which reads as 225. Four more durations make a full turn and land in the same range.
    Advance(ProgressMeterIdleAnimationCircular::duration * 1.5f);
    // Into its second clockwise quarter: between -90 and -180 degrees.
    const float z = shimmer->GetTransform()->LocalEulerAngles().z;
    EXPECT_TRUE(z > 180.0f && z < 270.0f) << "z = " << z;
    Advance(ProgressMeterIdleAnimationCircular::duration * 4);
    const float later = shimmer->GetTransform()->LocalEulerAngles().z;
    EXPECT_TRUE(later > 180.0f && later < 270.0f) << "a turn later it is back there, z = " << later;

    meter->SnapSetProgress(1.0f, true);
    EXPECT_TRUE(idle->IsIdleAnimationPlaying()) << "snapped changes never run the idle test";

    // 0.7 stops the shimmer and 0.8 started it, so the limit lies between them. The image fetched
    // above is back in its pool from here on and must not be used further.
    meter->SetProgress(0.7f, FILL, 0.0f, true);
    Advance(2 * FILL + 2 * FRAME);
    EXPECT_FALSE(idle->IsIdleAnimationPlaying());
    EXPECT_EQ(ShimmersOut(), 0) << "a stopped circular shimmer goes back to its pool";

    meter->SetProgress(0.9f, FILL, 0.0f, true);
    Advance(2 * FILL + 2 * FRAME);
    EXPECT_TRUE(idle->IsIdleAnimationPlaying());
    EXPECT_EQ(ShimmersOut(), 1);
    meter->SetProgress(1.0f, FILL, 0.0f, true);
    Advance(2 * FILL + 2 * FRAME);
    EXPECT_FALSE(idle->IsIdleAnimationPlaying()) << "a full bar does not shimmer";
    EXPECT_EQ(ShimmersOut(), 0);
}

TEST_F(ProgressMeterIdleTest, HorizontalShimmerSweepsAcrossAndParks) {
    auto* idle = AddIdle<ProgressMeterIdleAnimationHorizontal>();
    // Initializing at 8 of 10 starts the shimmer at once, with no tween to wait for. In the
    // circular test the same call at 5 of 10 left it still.
    meter->InitializeProgressMeter(0, 10, 8);
    // Half the fill's width, so it sweeps from 0.75 widths out on each side.
    EXPECT_FLOAT_EQ(idle->IdleEndingPos(), 150.0f);
    EXPECT_FLOAT_EQ(idle->IdleStartingPos(), -150.0f);
    ASSERT_TRUE(idle->IsIdleAnimationPlaying());
    engine::Transform* shimmer = idle->IdleGradient()->GetTransform();
    EXPECT_TRUE(Near(idle->IdleGradient()->GetRectTransform()->Size(), {100, 20}));
    // The first frame falls within the sweep delay, so the shimmer still stands at its starting
    // position.
    Step();
    EXPECT_FLOAT_EQ(shimmer->LocalPosition().x, -150.0f);
    Advance(ProgressMeterIdleAnimationHorizontal::SWEEP_DELAY + 0.3f);
    EXPECT_GT(shimmer->LocalPosition().x, -150.0f);
    Advance(0.5f);
    // The sweep begins again from the left.
    EXPECT_LT(shimmer->LocalPosition().x, 0.0f);

    // Stopping works differently here from the circular animation: the shimmer moves back to its
    // start and stays there, still spawned and still marked as playing. Disabling the object is
    // what returns it to the pool.
    meter->StopIdleAnimation();
    EXPECT_TRUE(idle->IsIdleAnimationPlaying()) << "stopping leaves the playing mark";
    EXPECT_FLOAT_EQ(shimmer->LocalPosition().x, -150.0f);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(shimmer->LocalPosition().x, -150.0f);
    EXPECT_EQ(ShimmersOut(), 1) << "a parked horizontal shimmer stays spawned";

    meter->GetGameObject()->SetActive(false);
    EXPECT_EQ(ShimmersOut(), 0) << "disabling returns the shimmer";
}

}  // namespace
