/*
 * Drives move, scale and rotation tweens on one transform and compares the result with values
 * worked out by hand. Each test builds a tween, sets its options, plays it and steps whole frames
 * of 1/64 s, so 16 frames are a quarter of a second. The options covered are locked axes and
 * relative mode, and world and local targets are told apart by putting the object under a parent.
 * Rotations are compared as quaternions within a tolerance, because different Euler angles can
 * describe the same turn.
 */
#include "engine/tween/TransformTween.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

class TransformTweenTest : public TweenFixture {
protected:
    // Templated on the concrete tween type, so the caller can still reach members such as
    // SetLockedAxes and EndValue after the ease is set.
    template <typename TTween>
    std::shared_ptr<TTween> Linear(std::shared_ptr<TTween> tween) {
        tween->SetEase(EaseType::Linear);
        return tween;
    }
};

TEST_F(TransformTweenTest, LockedAxesKeepTheObjectsCurrentValue) {
    transform->SetLocalPosition({1, 2, 3});
    auto tween = Linear(Tweens::MoveLocal(transform, {9, 9, 9}, 1.0f));
    tween->SetLockedAxes(LockedVector3Axis::Y | LockedVector3Axis::Z);
    tween->Play();
    Frames(32);
    // Halfway through, x is midway between 1 and 9, while y and z hold 2 and 3 although the target
    // asks for 9.
    EXPECT_TRUE(Near(transform->LocalPosition(), {5, 2, 3}));

    // The game moves a locked axis meanwhile: the tween leaves it alone.
    transform->SetLocalPosition({5, 7, 3});
    Frames(32);
    EXPECT_TRUE(Near(transform->LocalPosition(), {9, 7, 3}));
}

TEST_F(TransformTweenTest, LockNoneAndZeroLockNothing) {
    // The named None and a raw zero are tried separately: a mask that comes from plain data may
    // hold either, and both must leave every axis free.
    for (LockedVector3Axis none : {LockedVector3Axis::None, static_cast<LockedVector3Axis>(0)}) {
        transform->SetLocalPosition({0, 0, 0});
        auto tween = Linear(Tweens::MoveLocal(transform, {2, 4, 6}, 0.5f));
        tween->SetLockedAxes(none);
        tween->Play();
        Frames(32);
        EXPECT_TRUE(Near(transform->LocalPosition(), {2, 4, 6}));
    }
}

TEST_F(TransformTweenTest, RelativeModeOffsetsFromTheValueAtStart) {
    auto tween = Linear(Tweens::Move(transform, {1, 2, 0}, 0.5f));
    tween->SetRelative(true);
    // Moved after the tween was built but before it plays. The offset must be added to this
    // position: the end is (1, 1, 5) + (1, 2, 0) = (2, 3, 5), and the halfway point is (1.5, 2,
    // 5).
    transform->SetPosition({1, 1, 5});
    tween->Play();
    Frames(16);
    EXPECT_TRUE(Near(transform->Position(), {1.5f, 2, 5}));
    Frames(16);
    EXPECT_TRUE(Near(transform->Position(), {2, 3, 5}));
    EXPECT_EQ(tween->EndValue(), Vector3(2, 3, 5));
}

TEST_F(TransformTweenTest, WorldAndLocalPositionsDifferUnderAParent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    transform->SetParent(parent->GetTransform(), false);

    auto world = Linear(Tweens::Move(transform, {12, 0, 0}, 0.25f));
    world->Play();
    Frames(16);
    // World x 12 under a parent at x 10 is local x 2.
    EXPECT_TRUE(Near(transform->LocalPosition(), {2, 0, 0}));

    auto local = Linear(Tweens::MoveLocal(transform, {-1, 0, 0}, 0.25f));
    local->Play();
    Frames(16);
    // The local tween goes the other way: local x -1 is world x 9.
    EXPECT_TRUE(Near(transform->Position(), {9, 0, 0}));
}

TEST_F(TransformTweenTest, ScaleAndEulerRotation) {
    auto scale = Linear(Tweens::ScaleLocal(transform, {3, 2, 1}, 0.5f));
    auto spin = Linear(Tweens::RotateLocal(transform, Vector3{0, 0, 90}, 0.5f));
    scale->Play();
    spin->Play();
    Frames(16);
    // From a scale of 1 on each axis, half the way to (3, 2, 1) is (2, 1.5, 1).
    EXPECT_TRUE(Near(transform->LocalScale(), {2, 1.5f, 1}));
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(transform->LocalRotation(),
                                               Quaternion::Euler(0, 0, 45), 1e-4f));
    Frames(16);
    EXPECT_TRUE(Near(transform->LocalScale(), {3, 2, 1}));
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(transform->LocalRotation(),
                                               Quaternion::Euler(0, 0, 90), 1e-4f));
}

TEST_F(TransformTweenTest, RelativeEulerTurnsByTheOffset) {
    transform->SetLocalEulerAngles({0, 0, 30});
    auto tween = Linear(Tweens::RotateLocal(transform, Vector3{0, 0, 60}, 0.25f));
    tween->SetRelative(true);
    tween->Play();
    Frames(16);
    // The offset adds to the starting angle: 30 + 60 = 90 degrees, where an absolute tween would
    // have stopped at 60.
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(transform->LocalRotation(),
                                               Quaternion::Euler(0, 0, 90), 1e-4f));
}

TEST_F(TransformTweenTest, QuaternionRotationInterpolatesSpherically) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    transform->SetParent(parent->GetTransform(), false);

    // The target is a world rotation. The child starts at the parent's 90 degrees, so halfway to
    // 180 is 135, and the end is 90 in local terms.
    auto tween = Linear(Tweens::Rotate(transform, Quaternion::Euler(0, 0, 180), 0.5f));
    tween->Play();
    Frames(16);
    EXPECT_TRUE(
        Quaternion::ApproximatelyEqual(transform->Rotation(), Quaternion::Euler(0, 0, 135), 1e-4f));
    Frames(16);
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(transform->LocalRotation(),
                                               Quaternion::Euler(0, 0, 90), 1e-4f));

    // Starts from the local 90 degrees the first tween left, so the relative 30 ends at 120.
    auto relative = Linear(Tweens::RotateLocal(transform, Quaternion::Euler(0, 0, 30), 0.25f));
    relative->SetRelative(true);
    relative->Play();
    Frames(16);
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(transform->LocalRotation(),
                                               Quaternion::Euler(0, 0, 120), 1e-4f));
}

}  // namespace
}  // namespace engine::testing
