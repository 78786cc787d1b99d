#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

class Graphic;
class RectMask;
class RectTransform;

enum class RenderMode {
    // On top of everything, in screen pixels: the canvas covers the screen.
    ScreenSpaceOverlay,
    // Covers the view of a camera, `PlaneDistance` in front of it; drawn by the
    // cameras among the sprites. Without a camera it acts as an overlay.
    ScreenSpaceCamera,
    // A rectangle in the world like any other object, drawn by the cameras.
    WorldSpace,
};

// The root of a tree of UI elements (on an object with a RectTransform). It
// sizes its root rectangle to the screen (overlay and camera modes), applies
// the scale factor of its CanvasScaler, runs the layouts of its tree and draws
// its graphics in hierarchy order: a child is drawn over its parent and a
// later sibling over an earlier one.
//
// Canvases are renderers: overlay canvases are drawn after every camera, by
// sorting layer and sorting order, and of equal ones in hierarchy order (a
// canvas later in the hierarchy on top); the others are drawn by the cameras
// like sprites. A canvas
// nested in another draws as part of it unless it overrides sorting, in which
// case it is drawn on its own with its own sorting order.
class Canvas : public Renderer {
public:
    static constexpr float DEFAULT_PLANE_DISTANCE = 100.0f;
    static constexpr float DEFAULT_REFERENCE_PIXELS_PER_UNIT = 100.0f;

    // What a visit of the canvas's graphics sees of each, in draw order.
    struct GraphicVisit {
        Graphic* graphic = nullptr;
        // The product of the canvas groups' alphas above it.
        float alpha = 1.0f;
        // No canvas group above it lets pointers through.
        bool blocksRaycasts = true;
        // The enabled rectangle masks above it, outermost first.
        const std::vector<RectMask*>* masks = nullptr;
        int depth = 0;
    };

    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    Camera* WorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance);
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool overrideSorting);
    int TargetDisplay() const { return _targetDisplay; }
    void SetTargetDisplay(int display) { _targetDisplay = display; }

    // How many screen pixels one canvas unit covers: 2 shows everything twice
    // as large. Set by the scaler; nested canvases use their root's.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const;
    void SetReferencePixelsPerUnit(float pixels);

    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    RectTransform* GetRectTransform() const;
    // Through which camera pointers see this canvas: none for an overlay,
    // else the world camera or, without one, the main camera.
    Camera* EventCamera() const;
    // Draws itself (a root, or a nested canvas that overrides sorting).
    bool IsDrawRoot() const;

    bool IsScreenSpace() const override;
    void Render(RenderContext& context) override;

    // Applies the scaler, sizes the root rectangle to a screen of this size
    // (the current screen without arguments) and runs the layouts when
    // anything changed since the last time.
    void Refresh();
    void Refresh(int screenWidth, int screenHeight);
    // Refreshes every active canvas now (layout values read in Update are then
    // current).
    static void ForceUpdateCanvases();

    // Visits the graphics this canvas draws, in draw order, with what the
    // groups and masks above them say. Each visit also records the graphic's
    // depth.
    void VisitGraphics(const std::function<void(const GraphicVisit&)>& visit);

    // Among the overlay canvases, how many are drawn before this one; the
    // lowest int for other canvases.
    int OverlayDrawOrder() const;
    // Whether `a` comes before `b` in the hierarchy: by scene, then down the
    // tree in sibling order (a parent before its children).
    static bool HierarchyBefore(const GameObject* a, const GameObject* b);

protected:
    void HandleActivated() override;

private:
    struct WalkState;
    void Walk(GameObject* object, WalkState& state,
              const std::function<void(const GraphicVisit&)>& visit);
    void DriveRootRect(int screenWidth, int screenHeight);
    void DriveOverlay(RectTransform& rect, int width, int height);
    void DriveCameraPlane(RectTransform& rect, const Camera& camera, int width, int height);
    void DrawGraphic(RenderContext& context, const GraphicVisit& visit,
                     std::uint64_t& uploadedGlyphs);
    // The overlay canvases drawn by the same sorting key as this one.
    std::vector<Canvas*> OverlayPeers() const;
    // The canvas whose graphics this one draws when the draw pass calls it:
    // the pass orders equal overlay canvases by when they became active, the
    // canvas by hierarchy, so the k-th call draws the k-th in the hierarchy.
    Canvas* DrawnInMySlot();

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    float _planeDistance = DEFAULT_PLANE_DISTANCE;
    bool _overrideSorting = false;
    int _targetDisplay = 0;
    float _scaleFactor = 1.0f;
    float _referencePixelsPerUnit = DEFAULT_REFERENCE_PIXELS_PER_UNIT;
    std::uint64_t _laidOutAt = 0;
    int _drivenWidth = -1;
    int _drivenHeight = -1;
};

}  // namespace engine
