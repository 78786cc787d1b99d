/*
 * Turns device tilt into a small camera offset. Start takes the reference attitude; each Update
 * measures the tilt against it, eases the reference toward the device, moves the camera toward the
 * matching offset and finally aims it and its followers. The tuning values are shared by all
 * instances, so a change affects every camera at once.
 */
#include "home/world/DioramaCam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Gyroscope.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "flow/settings/PerPlayerSettings.h"

namespace {

// The shortest signed turn from `degrees` back to 0, in (-180, 180].
float TurnBackToZero(float degrees) {
    // Euler angles may come as 0 to 360: 350 gives 10, and 10 gives 350, which becomes -10.
    float turn = engine::Mathf::Repeat(-degrees, 360.0f);
    if (turn > 180.0f)
        turn -= 360.0f;
    return turn;
}

}  // namespace

DioramaCam::TuningValues& DioramaCam::Tuning() {
    static TuningValues values;
    return values;
}

engine::Vector2 DioramaCam::Deflection(const engine::Quaternion& origin,
                                       const engine::Quaternion& attitude) {
    const engine::Vector3 relative = (origin.Inverse() * attitude).EulerAngles();
    const float dx = TurnBackToZero(relative.x);
    const float dy = TurnBackToZero(relative.y);
    const float shift = EulerAngleShift();
    // A zero shift would divide by zero: treat any tilt as full deflection.
    auto share = [shift](float turn) {
        if (shift <= 0.0f)
            return turn == 0.0f ? 0.0f : (turn > 0.0f ? 1.0f : -1.0f);
        return engine::Mathf::Clamp(turn / shift, -1.0f, 1.0f);
    };
    // With the default shift of 20, a relative y of 10° gives a turn of -10 and x = -0.5; a
    // relative x of 10° gives y = +0.5.
    return {share(dy), -share(dx)};
}

engine::Vector3 DioramaCam::TargetFor(const engine::Vector2& deflection, float cameraZ) {
    return {WidthShift() * deflection.x, HeightShift() * deflection.y, cameraZ};
}

bool DioramaCam::EnableGyroscope() {
    engine::IGyroscope& gyroscope = engine::Gyroscope::Get();
    if (!gyroscope.IsSupported())
        return false;
    gyroscope.SetEnabled(true);
    return true;
}

engine::Vector2 DioramaCam::ScreenSize() {
    return {static_cast<float>(engine::Screen::Width()),
            static_cast<float>(engine::Screen::Height())};
}

engine::Camera* DioramaCam::GetCamera() {
    if (!_camera_.Get())
        _camera_ = GetComponent<engine::Camera>();
    return _camera_.Get();
}

void DioramaCam::Start() {
    _gyroscopeEnabled = EnableGyroscope();
    // The pose held at start counts as no tilt.
    if (_gyroscopeEnabled)
        _originQuaternion = engine::Gyroscope::Get().Attitude();
}

void DioramaCam::Update() {
    if (!_gyroscopeEnabled || !PerPlayerSettings::Diorama().IsOn())
        return;
    const engine::Quaternion attitude = engine::Gyroscope::Get().Attitude();
    const engine::Vector2 deflection = Deflection(_originQuaternion, attitude);
    // Moved only after the deflection was measured against the old reference. At 60 frames a
    // second and a multiplier of 1 it covers about 1/60 of the gap per frame.
    _originQuaternion = engine::Quaternion::Slerp(
        _originQuaternion, attitude, engine::Time::DeltaTime() * DeltaTimeMultiplier());
    engine::Transform* camera = GetTransform();
    const engine::Vector3 position = camera->LocalPosition();
    // Passing the current z as the target's keeps the depth unchanged. The default smoothness of
    // 0.5 halves the remaining distance each frame.
    camera->SetLocalPosition(
        engine::Vector3::Lerp(position, TargetFor(deflection, position.z), LerpSmoothness()));
    FollowCamera();
}

void DioramaCam::FollowCamera() {
    engine::Transform* camera = GetTransform();
    if (engine::Transform* target = cameraLookAtTarget.Get()) {
        const engine::Vector3 toTarget = target->Position() - camera->Position();
        // A camera exactly on its target has no direction to look in, so it keeps its rotation.
        if (toTarget.Magnitude() > 0.0f)
            camera->SetRotation(
                engine::Quaternion::FromToRotation({0.0f, 0.0f, 1.0f}, toTarget.Normalized()));
    }
    // Runs after the aiming, so followers copy this frame's rotation; they do so even without a
    // target.
    for (const engine::Ref<engine::Transform>& follower : rotateWithCamTransforms) {
        if (engine::Transform* transform = follower.Get())
            transform->SetRotation(camera->Rotation());
    }
}
