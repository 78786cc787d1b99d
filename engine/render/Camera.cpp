/*
 * Converts points between world, screen, frame and viewport coordinates for an orthographic
 * camera. Projection() combines the camera's position and orthographic size with a pixel size into
 * a CameraProjection, and the point conversions build a new one from the current Screen size on
 * each call. Only x and y go through that projection; z is carried separately as an offset from
 * the camera's z.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {

CameraProjection CameraProjection::ForScreenSpace(int width, int height) {
    // Centring on half the size at scale 1 cancels out in WorldToScreen: at 800x600, x = 10 gives
    // (10 - 400) + 400 = 10.
    return {{width * 0.5f, height * 0.5f}, 1.0f, width, height};
}

Vector2 CameraProjection::WorldToFrame(const Vector2& world) const {
    // Subtracting y flips the axis, since frame pixels grow downwards: a point above the centre
    // lands on a smaller y.
    return {(world.x - center.x) * pixelsPerUnit + width * 0.5f,
            height * 0.5f - (world.y - center.y) * pixelsPerUnit};
}

Vector2 CameraProjection::WorldToScreen(const Vector2& world) const {
    return {(world.x - center.x) * pixelsPerUnit + width * 0.5f,
            (world.y - center.y) * pixelsPerUnit + height * 0.5f};
}

Vector2 CameraProjection::ScreenToWorld(const Vector2& screen) const {
    return {(screen.x - width * 0.5f) / pixelsPerUnit + center.x,
            (screen.y - height * 0.5f) / pixelsPerUnit + center.y};
}

void Camera::SetOrthographicSize(float size) {
    // The negated comparison also rejects NaN, which `size <= 0` would let through. Projection()
    // divides by this value.
    if (!(size > 0.0f) || !std::isfinite(size))
        throw ArgumentOutOfRangeException("size", "The orthographic size must be positive.");
    _orthographicSize = size;
}

bool Camera::SeesLayer(int layer) const {
    // The range test must come first, because shifting by a negative count or by 32 and more is
    // undefined.
    return layer >= 0 && layer < 32 && (_cullingMask & (1u << layer)) != 0;
}

float Camera::Aspect() const {
    const int height = Screen::Height();
    return height > 0 ? static_cast<float>(Screen::Width()) / height : 1.0f;
}

CameraProjection Camera::Projection(int width, int height) const {
    const Vector3 position = GetTransform() ? GetTransform()->Position() : Vector3::Zero();
    // The full view height is twice the size: 600 pixels at size 5 give 600 / 10 = 60 pixels per
    // unit. A height of zero falls back to 1, so ScreenToWorld does not divide by zero.
    const float pixelsPerUnit = height > 0 ? height / (2.0f * _orthographicSize) : 1.0f;
    return {position.XY(), pixelsPerUnit, width, height};
}

CameraProjection Camera::Projection() const {
    return Projection(Screen::Width(), Screen::Height());
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector2 screen = Projection().WorldToScreen(world.XY());
    const float cameraZ = GetTransform() ? GetTransform()->Position().z : 0.0f;
    return {screen.x, screen.y, world.z - cameraZ};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector2 world = Projection().ScreenToWorld(screen.XY());
    const float cameraZ = GetTransform() ? GetTransform()->Position().z : 0.0f;
    return {world.x, world.y, cameraZ + screen.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 screen = WorldToScreenPoint(world);
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    return {width > 0 ? screen.x / width : 0.0f, height > 0 ? screen.y / height : 0.0f, screen.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return ScreenToWorldPoint(
        {viewport.x * Screen::Width(), viewport.y * Screen::Height(), viewport.z});
}

Camera* Camera::Main() {
    const auto& cameras = ActiveInstances();
    for (Camera* camera : cameras) {
        if (camera->GetGameObject()->CompareTag(MAIN_CAMERA_TAG))
            return camera;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace engine
