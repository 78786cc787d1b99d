/*
 * Checks a camera that shifts sideways and up or down as the device is tilted, with a scripted
 * gyroscope in place of a real one. The first two tests take the calculation alone: attitude
 * against a reference gives a deflection, and the deflection gives a target position. The others
 * add the component and step frames to see it ease, drift back, stop with the setting or without a
 * gyroscope, and pass its rotation on.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/device/Gyroscope.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "engine/render/Camera.h"
#include "flow/settings/PerPlayerSettings.h"
#include "home/world/DioramaCam.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Near.h"
#include "tests/support/ScriptedGyroscope.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using solvane::testing::Near;

namespace {

class DioramaCamTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The shifts are static and outlive a test, so they are reset here and again in TearDown;
        // otherwise the values set in one test would change the numbers in the next.
        DioramaCam::ResetTuning();
        object = engine::GameObject::Create("DioramaCamera");
        object->GetTransform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
        object->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        DioramaCam::ResetTuning();
        EngineFixture::TearDown();
    }

    // The attitude held by gyro at this moment becomes the reference, so a test that wants another
    // starting pose must set it before the call.
    DioramaCam* AddCam() {
        cam = object->AddComponent<DioramaCam>();
        Step();  // its first frame: Start takes the reference attitude
        return cam;
    }
    Vector3 Position() const { return object->GetTransform()->LocalPosition(); }

    engine::ScopedPrefsStore prefs;
    // Declared before installed, which is initialised from it; members are built in the order they
    // are declared.
    std::shared_ptr<solvane::testing::ScriptedGyroscope> gyro =
        std::make_shared<solvane::testing::ScriptedGyroscope>();
    engine::ScopedGyroscope installed{gyro};
    engine::GameObject* object = nullptr;
    DioramaCam* cam = nullptr;
};

TEST_F(DioramaCamTest, TiltGivesADeflectionUpToFullAtTwentyDegrees) {
    struct Case {
        const char* name;
        Quaternion origin;
        Quaternion attitude;
        Vector2 expected;
    };
    // Each tilt is divided by 20 degrees and held within -1 to 1: 10 degrees give a half and 50
    // still give 1. A turn about y moves x the opposite way, and a turn about x moves y the same
    // way. From a reference of 30, an attitude of 40 counts as 10.
    const Case cases[] = {
        {"level", Quaternion::Identity(), Quaternion::Identity(), {0, 0}},
        {"ten degrees about y", Quaternion::Identity(), Quaternion::Euler(0, 10, 0), {-0.5f, 0}},
        {"twenty degrees about y", Quaternion::Identity(), Quaternion::Euler(0, 20, 0), {-1, 0}},
        {"beyond twenty clamps", Quaternion::Identity(), Quaternion::Euler(0, 50, 0), {-1, 0}},
        {"the other way about y", Quaternion::Identity(), Quaternion::Euler(0, -10, 0), {0.5f, 0}},
        {"ten degrees about x", Quaternion::Identity(), Quaternion::Euler(10, 0, 0), {0, 0.5f}},
        {"the other way about x", Quaternion::Identity(), Quaternion::Euler(-5, 0, 0), {0, -0.25f}},
        {"about z does nothing", Quaternion::Identity(), Quaternion::Euler(0, 0, 30), {0, 0}},
        {"measured from the reference",
         Quaternion::Euler(0, 30, 0),
         Quaternion::Euler(0, 40, 0),
         {-0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(DioramaCam::Deflection(c.origin, c.attitude), c.expected, 1e-4f));
    }
}

TEST_F(DioramaCamTest, TargetScalesTheDeflectionByTheShiftsAndKeepsDepth) {
    // The untuned shifts are 1 across and 0.5 up, hence -0.5 * 1 and 0.5 * 0.5. With 2 and 4 the
    // same deflection gives -1 and 2, and the depth passed in comes back unchanged.
    EXPECT_TRUE(Near(DioramaCam::TargetFor({-0.5f, 0.5f}, -10), {-0.5f, 0.25f, -10}));
    DioramaCam::SetWidthShift(2.0f);
    DioramaCam::SetHeightShift(4.0f);
    EXPECT_TRUE(Near(DioramaCam::TargetFor({-0.5f, 0.5f}, -3), {-1.0f, 2.0f, -3}));
    // Full deflection now takes 40 degrees, so 10 degrees give a quarter where they gave a half.
    DioramaCam::SetEulerAngleShift(40.0f);
    EXPECT_TRUE(Near(DioramaCam::Deflection(Quaternion::Identity(), Quaternion::Euler(0, 10, 0)),
                     {-0.25f, 0}, 1e-4f));
}

TEST_F(DioramaCamTest, CameraEasesTowardTheTiltAndDriftsBackWhenItIsHeld) {
    gyro->attitude = Quaternion::Euler(0, 5, 0);
    AddCam();
    ASSERT_TRUE(cam->GyroscopeEnabled());
    EXPECT_TRUE(gyro->enabled);
    EXPECT_TRUE(Near(cam->OriginQuaternion(), gyro->attitude)) << "the starting pose is level";

    gyro->attitude = Quaternion::Euler(0, 15, 0);
    Step();
    // Ten degrees of tilt aim at -0.5; the camera covers half the way a frame.
    EXPECT_NEAR(Position().x, -0.25f, 1e-3f);
    EXPECT_NEAR(Position().y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Position().z, -10.0f);
    Step();
    // Half of what was left would bring it to about -0.375; the looser bound leaves room for the
    // reference moving in the meantime.
    EXPECT_LT(Position().x, -0.3f);

    // Held for long, the reference catches up and the camera comes home.
    StepFrames(600);
    EXPECT_NEAR(Position().x, 0.0f, 0.01f);
}

TEST_F(DioramaCamTest, TurningTheSettingOffFreezesTheCamera) {
    AddCam();
    gyro->attitude = Quaternion::Euler(10, 0, 0);
    StepFrames(3);
    const Vector3 offset = Position();
    // Ten degrees about x aim at 0.5 * 0.5 = 0.25, and three frames of halving the distance cover
    // most of that.
    EXPECT_GT(offset.y, 0.1f);
    PerPlayerSettings::Diorama().SetIsOn(false);
    // This tilt would pull the camera toward positive x, so any movement while the setting is off
    // would show.
    gyro->attitude = Quaternion::Euler(0, -20, 0);
    StepFrames(30);
    EXPECT_TRUE(Near(Position(), offset));
    PerPlayerSettings::Diorama().SetIsOn(true);
    Step();
    EXPECT_GT(Position().x, offset.x) << "on again, it follows the tilt";
}

TEST_F(DioramaCamTest, WithoutAGyroscopeTheCameraStaysStill) {
    // Set before the component is added, as support is looked at when it starts; the gyroscope is
    // then left switched off.
    gyro->supported = false;
    AddCam();
    EXPECT_FALSE(cam->GyroscopeEnabled());
    EXPECT_FALSE(gyro->enabled);
    gyro->attitude = Quaternion::Euler(0, 20, 0);
    StepFrames(10);
    EXPECT_TRUE(Near(Position(), {0, 0, -10}));
}

TEST_F(DioramaCamTest, FollowersTakeTheCameraRotationFacingItsTarget) {
    engine::GameObject* target = engine::GameObject::Create("LookAt");
    target->GetTransform()->SetPosition({0, 0, 0});
    engine::GameObject* follower = engine::GameObject::Create("Follower");
    gyro->attitude = Quaternion::Identity();
    // Added without AddCam, which would run the first frame before the target and the follower are
    // set.
    cam = object->AddComponent<DioramaCam>();
    cam->cameraLookAtTarget = target->GetTransform();
    cam->rotateWithCamTransforms.push_back(follower->GetTransform());
    Step();
    gyro->attitude = Quaternion::Euler(0, 20, 0);
    StepFrames(2);
    // The camera looks along its local z axis, so turning that axis by its rotation gives the
    // direction it faces. The camera has moved off centre by now, so it must have turned to keep
    // facing the target.
    const Vector3 forward = object->GetTransform()->Rotation() * Vector3{0, 0, 1};
    const Vector3 toTarget = (Vector3{0, 0, 0} - object->GetTransform()->Position()).Normalized();
    EXPECT_TRUE(Near(forward, toTarget, 1e-4f));
    EXPECT_TRUE(Near(follower->GetTransform()->Rotation(), object->GetTransform()->Rotation()));
}

}  // namespace
