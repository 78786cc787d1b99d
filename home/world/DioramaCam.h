#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

// Moves the home screen's diorama camera a little as the player tilts the
// phone, so the world pages feel like small models seen through a window.
// The tilt is measured against a reference attitude that slowly follows the
// device, so a pose held for a while drifts back to the centre. Only while the
// player's diorama setting is on; a device without a gyroscope (the desktop)
// leaves the camera still.
class DioramaCam : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> cameraLookAtTarget;
    std::vector<engine::Ref<engine::Transform>> rotateWithCamTransforms;

    // Tuning shared by every diorama camera.
    static float WidthShift() { return Tuning().widthShift; }
    static void SetWidthShift(float value) { Tuning().widthShift = value; }
    static float HeightShift() { return Tuning().heightShift; }
    static void SetHeightShift(float value) { Tuning().heightShift = value; }
    static float EulerAngleShift() { return Tuning().eulerAngleShift; }
    static void SetEulerAngleShift(float value) { Tuning().eulerAngleShift = value; }
    static float LerpSmoothness() { return Tuning().lerpSmoothness; }
    static void SetLerpSmoothness(float value) { Tuning().lerpSmoothness = value; }
    static float DeltaTimeMultiplier() { return Tuning().deltaTimeMultiplier; }
    static void SetDeltaTimeMultiplier(float value) { Tuning().deltaTimeMultiplier = value; }
    static void ResetTuning() { Tuning() = TuningValues{}; }

    // How far the camera is deflected, each axis in [-1, 1], for the device at
    // `attitude` against the reference `origin`: tilting about y moves it
    // along x, tilting about x along y, full deflection at EulerAngleShift.
    static engine::Vector2 Deflection(const engine::Quaternion& origin,
                                      const engine::Quaternion& attitude);
    // Where a deflection puts the camera, keeping its depth.
    static engine::Vector3 TargetFor(const engine::Vector2& deflection, float cameraZ);

    // False when the device has no gyroscope; else switches it on.
    bool EnableGyroscope();
    bool ShouldUseMouse() const { return false; }
    static engine::Vector2 ScreenSize();

    bool GyroscopeEnabled() const { return _gyroscopeEnabled; }
    const engine::Quaternion& OriginQuaternion() const { return _originQuaternion; }
    engine::Camera* GetCamera();

protected:
    void Start() override;
    void Update() override;

private:
    struct TuningValues {
        float widthShift = 1.0f;
        float heightShift = 0.5f;
        float eulerAngleShift = 20.0f;
        float lerpSmoothness = 0.5f;
        float deltaTimeMultiplier = 1.0f;
    };
    static TuningValues& Tuning();

    void FollowCamera();

    bool _gyroscopeEnabled = false;
    engine::Quaternion _originQuaternion = engine::Quaternion::Identity();
    engine::Ref<engine::Camera> _camera_;
};
