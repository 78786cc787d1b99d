/*
 * Checks a bounce easing curve against hand-computed points, first directly and then through the
 * tween library. The curve has a general form with start, change and duration, and a normalised
 * one from 0 to 1. It must be registered before the library can evaluate it.
 */
#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "commands/effects/EaseBounceQRB.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "tests/support/EngineFixture.h"

using engine::EaseType;

namespace {

TEST(EaseBounceQRBTest, TheCurveRunsFromItsStartToItsEndWithItsBounces) {
    struct Case {
        float t;
        float d;
        float expected;  // of b = 2, c = 4
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // At half time the second arc applies: 0.5 - 1.5/2.75 is about -0.04545, and 7.5625 times its
    // square plus 0.75 gives 0.765625.
    const Case cases[] = {
        {0.0f, 1.0f, 2.0f},
        {1.0f, 1.0f, 6.0f},
        {0.5f, 1.0f, 2.0f + 0.765625f * 4.0f},
        {1.0f, 2.0f, 2.0f + 0.765625f * 4.0f},
        // The first bounce ends at 1/2.75, where the curve touches the top.
        {1.0f / 2.75f, 1.0f, 6.0f},
        {0.2f, 1.0f, 2.0f + 7.5625f * 0.04f * 4.0f},
        // Outside the curve's time, and for no duration or no number, it holds an end.
        {-1.0f, 1.0f, 2.0f},
        {3.0f, 1.0f, 6.0f},
        {0.5f, 0.0f, 6.0f},
        {0.5f, -1.0f, 6.0f},
        {nan, 1.0f, 2.0f},
        {0.5f, nan, 6.0f},
    };
    for (const Case& c : cases) {
        const float value = EaseBounceQRB::EaseOut(c.t, 2.0f, 4.0f, c.d);
        EXPECT_NEAR(value, c.expected, 1e-4f) << c.t << "/" << c.d;
        EXPECT_FALSE(std::isnan(value)) << c.t << "/" << c.d;
    }
    EXPECT_FLOAT_EQ(EaseBounceQRB::ZestOut(0.5f, 1.0f), 0.765625f);
}

TEST(EaseBounceQRBTest, TheThirdThresholdIsComparedInDoublePrecision) {
    // The float just below 2.5/2.75 in double precision lies on the third arc.
    const float below = std::nextafter(static_cast<float>(2.5 / 2.75), 0.0f);
    const float third = below - 2.25f / 2.75f;
    // Here `third` is about 0.0909, so the result is about 0.0625 + 0.9375 = 1.
    EXPECT_FLOAT_EQ(EaseBounceQRB::ZestOut(below, 1.0f), 7.5625f * third * third + 0.9375f);
}

class EaseBounceQRBTweenTest : public solvane::testing::EngineFixture {};

TEST_F(EaseBounceQRBTweenTest, EaseValue32OfTheTweenLibraryIsThisCurve) {
    EaseBounceQRB::Register();
    ASSERT_TRUE(engine::Ease::HasCustomEase(EaseType::QRBBounceOut));
    for (float u : {0.0f, 0.1f, 0.3f, 0.5f, 0.7f, 0.95f, 1.0f})
        EXPECT_FLOAT_EQ(engine::Ease::Evaluate(EaseType::QRBBounceOut, u),
                        EaseBounceQRB::ZestOut(u, 1.0f))
            << u;

    engine::GameObject* box = engine::GameObject::Create("Box");
    // The command is a temporary, so the started tween has to go on without a reference from the
    // test.
    std::make_shared<GameObjectZestMoveTo>(box, engine::Vector3(8, 0, 0), 1.0f,
                                           EaseType::QRBBounceOut)
        ->Execute();
    // Four frames of 0.125 s are half of the one-second tween, so x is 8 * 0.765625 = 6.125.
    app->StepFrames(4, 0.125);
    EXPECT_NEAR(box->GetTransform()->Position().x, 8.0f * 0.765625f, 1e-4f);
}

}  // namespace
