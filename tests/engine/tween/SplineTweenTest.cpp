/*
 * Checks how a position tween follows a cubic Bezier path, by stepping an engine 1/64 s at a time
 * or by asking the tween for points directly. With a linear ease, equal numbers of frames must
 * cover equal lengths of path, however the inner points bunch the curve's own parameter. The path
 * alone decides where the object starts and ends, and a progress outside 0 to 1 extends the curve
 * instead of clamping.
 */
#include "engine/tween/SplineTween.h"

#include <gtest/gtest.h>

#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

class SplineTweenTest : public TweenFixture {};

TEST_F(SplineTweenTest, AnArcWithoutBendIsAStraightLineAtEvenSpeed) {
    // Inner points on the end points bunch the parameter at both ends; the
    // tween still moves by distance.
    const CubicBezier path{{0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}};
    auto tween = Tweens::Spline(transform, path, 1.0f);
    tween->SetEase(EaseType::Linear);
    tween->Play();
    Frames(16);
    // 16 of 64 frames is a quarter of the length, so x is 1; moving evenly by the curve parameter
    // would give 4 x (3 x 0.0625 - 2 x 0.015625) = 0.625.
    EXPECT_TRUE(Near(transform->Position(), {1, 0, 0}, 0.02f));
    Frames(16);
    EXPECT_TRUE(Near(transform->Position(), {2, 0, 0}, 0.02f));
    Frames(32);
    EXPECT_EQ(transform->Position(), Vector3(4, 0, 0));
}

TEST_F(SplineTweenTest, FollowsTheBentPathAndEndsOnItsLastPoint) {
    // Both inner points raised by 2.5: a symmetric arc whose middle is at
    // height 0.75 x 2.5.
    const CubicBezier path{{0, 0, 0}, {0, 2.5f, 0}, {4, 2.5f, 0}, {4, 0, 0}};
    EXPECT_EQ(path.Evaluate(0.5f), Vector3(2, 1.875f, 0));

    // This spot is about 4.2 units from the path's first point, so a tween that blended from the
    // old place would miss the 0.2 limit after one frame.
    transform->SetPosition({-3, -3, 0});
    auto tween = Tweens::Spline(transform, path, 0.5f);
    tween->SetEase(EaseType::Linear);
    tween->Play();
    Frames(1);
    EXPECT_LT(Vector3::Distance(transform->Position(), path.p0), 0.2f)
        << "the path, not the object's old place, is the start";
    Frames(15);
    EXPECT_TRUE(Near(transform->Position(), {2, 1.875f, 0}, 1e-3f));
    Frames(16);
    EXPECT_EQ(transform->Position(), Vector3(4, 0, 0));
}

TEST_F(SplineTweenTest, OvershootingEasesContinueTheCurvePastItsEnd) {
    const CubicBezier path{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    auto tween = Tweens::Spline(transform, path, 1.0f);
    EXPECT_EQ(tween->PointAtDistance(0), path.p0);
    EXPECT_EQ(tween->PointAtDistance(1), path.p3);
    // The argument is a fraction of the path's length, here 3, so 1.1 lands at 3.3 and -0.1 at
    // -0.3.
    EXPECT_TRUE(Near(tween->PointAtDistance(1.1f), {3.3f, 0, 0}));
    EXPECT_TRUE(Near(tween->PointAtDistance(-0.1f), {-0.3f, 0, 0}));
}

TEST_F(SplineTweenTest, APathOfNoLengthStaysOnItsPoint) {
    // With a total length of zero there is no distance to divide by, yet the position must stay
    // finite and on the point.
    const CubicBezier path{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
    auto tween = Tweens::Spline(transform, path, 1.0f);
    tween->SetEase(EaseType::Linear);
    tween->Play();
    Frames(32);
    EXPECT_EQ(transform->Position(), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace engine::testing
