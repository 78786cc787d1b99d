#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RegisteredComponent.h"

namespace engine {

// How world points land on a frame of a given size: the world point at the
// frame's centre and the pixels one world unit spans. Frame pixels have their
// origin at the top-left with y down (as backends draw); screen pixels have it
// at the bottom-left with y up (as the rest of the engine speaks).
struct CameraProjection {
    Vector2 center;
    float pixelsPerUnit = 1.0f;
    int width = 0;
    int height = 0;

    // Screen pixels map one to one: screen-space renderers (UI overlays) use this.
    static CameraProjection ForScreenSpace(int width, int height);

    Vector2 WorldToFrame(const Vector2& world) const;
    Vector2 WorldToScreen(const Vector2& world) const;
    Vector2 ScreenToWorld(const Vector2& screen) const;
};

// An orthographic camera looking along +z from its object's position (its
// rotation is not used). `OrthographicSize` is half the height of the view in
// world units; the width follows from the screen's aspect. Of several cameras,
// the lower `Depth` draws first; each draws the renderers whose object layer is
// in its culling mask.
class Camera : public RegisteredComponent<Camera> {
public:
    static constexpr float DEFAULT_ORTHOGRAPHIC_SIZE = 5.0f;
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    enum class ClearFlags {
        SolidColor,  // fills the frame with the background colour first
        Nothing,     // draws over what earlier cameras drew
    };

    float OrthographicSize() const { return _orthographicSize; }
    // Must be positive and finite (ArgumentOutOfRangeException).
    void SetOrthographicSize(float size);
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& color) { _backgroundColor = color; }
    ClearFlags GetClearFlags() const { return _clearFlags; }
    void SetClearFlags(ClearFlags flags) { _clearFlags = flags; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    std::uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }
    bool SeesLayer(int layer) const;
    bool IsOrthographic() const { return true; }

    // Width over height of the screen.
    float Aspect() const;

    // The mapping onto a frame of the given size, or onto the screen.
    CameraProjection Projection(int width, int height) const;
    CameraProjection Projection() const;

    // Screen pixels (origin bottom-left); z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The same with (0, 0) the bottom-left of the view and (1, 1) its top-right.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

    // The enabled camera tagged "MainCamera", else the first enabled camera;
    // null when there is none.
    static Camera* Main();

private:
    float _orthographicSize = DEFAULT_ORTHOGRAPHIC_SIZE;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    ClearFlags _clearFlags = ClearFlags::SolidColor;
    float _depth = 0.0f;
    std::uint32_t _cullingMask = 0xFFFFFFFFu;
};

}  // namespace engine
