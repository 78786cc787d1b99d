/*
 * Lays out and draws trees of UI graphics. Render runs for draw roots: it refreshes the root
 * canvas (scaler, root rectangle, then layout if the shared LayoutRevision has moved), then walks
 * the hierarchy and draws each graphic with the alpha and masks gathered on the way down. A nested
 * canvas takes its mode and scale from the topmost canvas above it, and draws separately only when
 * it overrides sorting. Screen-space canvases with equal sort keys swap draw slots, so that they
 * appear in hierarchy order rather than in the order they became active.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawPass.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutRevision.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/MeshClipper.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The tolerance lets a refresh that computes the same placement again leave the transform
// unwritten.
bool NearlyEqual(const Vector3& a, const Vector3& b) {
    return Vector3::ApproximatelyEqual(a, b, 1e-4f);
}

bool SameKey(const DrawPass::SortKey& a, const DrawPass::SortKey& b) {
    return a.layerValue == b.layerValue && a.order == b.order && a.depth == b.depth;
}

// The scene's place among the loaded ones (the persistent scene last), then
// the sibling indices from the root down.
std::vector<int> HierarchyPath(const GameObject* object) {
    std::vector<int> path;
    for (const GameObject* current = object; current; current = current->Parent())
        path.push_back(current->GetTransform()->GetSiblingIndex());
    int sceneRank = 0;
    int rank = 0;
    SceneManager::ForEachScene([&](Scene& scene) {
        if (&scene == object->GetScene())
            sceneRank = rank;
        ++rank;
    });
    // Added last so that the reversal puts it first. The third child of the second root object in
    // the first scene gives {0, 1, 2}.
    path.push_back(sceneRank);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

// What a walk carries from object to object. Alpha, blocksRaycasts and masks are inherited by
// children and restored when an object is left; depth runs on through the whole walk. The groups
// and graphics lists are scratch space, refilled at each object to avoid allocating per level.
struct Canvas::WalkState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    std::vector<RectMask*> masks;
    int depth = 0;
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> graphics;
};

void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    _drivenWidth = -1;
    // The new revision no longer matches _laidOutAt, so the next Refresh lays the tree out again.
    LayoutRevision::Bump();
}

void Canvas::SetWorldCamera(Camera* camera) {
    _worldCamera.Reset(camera);
    _drivenWidth = -1;
}

void Canvas::SetPlaneDistance(float distance) {
    // NaN and infinity fall back to the default; zero and negative distances are kept.
    _planeDistance = std::isfinite(distance) ? distance : DEFAULT_PLANE_DISTANCE;
    _drivenWidth = -1;
}

void Canvas::SetOverrideSorting(bool overrideSorting) {
    _overrideSorting = overrideSorting;
    LayoutRevision::Bump();
}

// Only the root's factor counts: a nested canvas reports the root's value whatever was set on
// itself.
float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    return root == this ? _scaleFactor : root->ScaleFactor();
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negated comparison so that NaN is caught as well. The drive methods divide by
    // this factor, so it must stay finite and above zero.
    if (!(factor > 0.0f) || !std::isfinite(factor))
        factor = 1.0f;
    // Setting the same factor again must not bump the revision, or it would force a layout each
    // time.
    if (factor == _scaleFactor)
        return;
    _scaleFactor = factor;
    _drivenWidth = -1;
    LayoutRevision::Bump();
}

float Canvas::ReferencePixelsPerUnit() const {
    const Canvas* root = RootCanvas();
    return root == this ? _referencePixelsPerUnit : root->ReferencePixelsPerUnit();
}

void Canvas::SetReferencePixelsPerUnit(float pixels) {
    // Zero, negative, NaN and infinite values all become the default.
    if (!(pixels > 0.0f) || !std::isfinite(pixels))
        pixels = DEFAULT_REFERENCE_PIXELS_PER_UNIT;
    if (pixels == _referencePixelsPerUnit)
        return;
    _referencePixelsPerUnit = pixels;
    LayoutRevision::Bump();
}

bool Canvas::IsRootCanvas() const {
    return RootCanvas() == this;
}

// Climbs to the top of the hierarchy and keeps the last canvas found, so the outermost one wins
// over nearer ones. Whether a canvas is enabled is not looked at. Without a canvas above, or
// without an owner, the result is this canvas.
Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    GameObject* owner = GetGameObject();
    for (GameObject* object = owner ? owner->Parent() : nullptr; object;
         object = object->Parent()) {
        if (Canvas* above = object->GetComponent<Canvas>())
            root = above;
    }
    return const_cast<Canvas*>(root);
}

RectTransform* Canvas::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

// Null means that pointer positions need no camera, as for an overlay. A world-space canvas
// without a camera of its own falls back to the main camera.
Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    if (root->_renderMode == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    if (Camera* camera = root->WorldCamera())
        return camera;
    if (root->_renderMode == RenderMode::ScreenSpaceCamera)
        return nullptr;  // no camera: it acts as an overlay
    return Camera::Main();
}

// Walk leaves out an enabled nested canvas that overrides sorting, and this test is what lets that
// canvas draw its own tree.
bool Canvas::IsDrawRoot() const {
    return IsRootCanvas() || _overrideSorting;
}

// Decided by the root's mode, since a nested canvas has no placement of its own. ScreenSpaceCamera
// without a camera counts as screen space, matching DriveRootRect, which then places it as an
// overlay.
bool Canvas::IsScreenSpace() const {
    const Canvas* root = RootCanvas();
    if (root->_renderMode == RenderMode::ScreenSpaceOverlay)
        return true;
    return root->_renderMode == RenderMode::ScreenSpaceCamera && !root->WorldCamera();
}

void Canvas::HandleActivated() {
    Renderer::HandleActivated();
    LayoutRevision::Bump();
    Refresh();
}

void Canvas::Refresh() {
    const ScreenSize size = Screen::Size();
    Refresh(size.width, size.height);
}

// Brings the whole tree up to date for a screen size; a nested canvas hands the work to its root.
// The order matters: the scaler comes before DriveRootRect, which divides by the scale factor, and
// layout follows once the root rectangle has its size.
void Canvas::Refresh(int screenWidth, int screenHeight) {
    Canvas* root = RootCanvas();
    if (root != this) {
        root->Refresh(screenWidth, screenHeight);
        return;
    }
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
        scaler->Handle(screenWidth, screenHeight);
    DriveRootRect(screenWidth, screenHeight);
    if (_laidOutAt == LayoutRevision::Current())
        return;
    if (RectTransform* rect = GetRectTransform())
        LayoutRebuilder::RebuildTree(*rect);
    // Read again after the rebuild, so that bumps made by the layout itself do not cause another
    // one at the next refresh.
    _laidOutAt = LayoutRevision::Current();
}

void Canvas::ForceUpdateCanvases() {
    // A copy, because a refresh may activate or deactivate renderers and so change the list being
    // walked.
    const std::vector<Renderer*> renderers = Renderer::ActiveInstances();
    for (Renderer* renderer : renderers) {
        auto* canvas = dynamic_cast<Canvas*>(renderer);
        // Nested canvases are skipped because refreshing their root covers them.
        if (canvas && canvas->IsAlive() && canvas->IsRootCanvas())
            Guarded("Canvas update", [&] { canvas->Refresh(); });
    }
}

void Canvas::DriveRootRect(int width, int height) {
    RectTransform* rect = GetRectTransform();
    // In world space the rectangle keeps the size and placement it was given.
    if (!rect || _renderMode == RenderMode::WorldSpace)
        return;
    // A screen without area leaves the last placement standing.
    if (width <= 0 || height <= 0)
        return;
    const Camera* camera = _renderMode == RenderMode::ScreenSpaceCamera ? WorldCamera() : nullptr;
    if (camera) {
        DriveCameraPlane(*rect, *camera, width, height);
    } else {
        DriveOverlay(*rect, width, height);
    }
}

// Makes one world unit equal one screen pixel, with the origin in a corner of the screen. At 1920
// by 1080 and scale 2 the rectangle is 960 by 540 units, scaled by 2 and centred on (960, 540, 0).
void Canvas::DriveOverlay(RectTransform& rect, int width, int height) {
    const float scale = _scaleFactor;
    const Vector2 size{width / scale, height / scale};
    if (rect.AnchorMin() != Vector2::Zero() || rect.AnchorMax() != Vector2::Zero())
        rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    if (!NearlyEqual(rect.LocalScale(), {scale, scale, scale}))
        rect.SetLocalScale({scale, scale, scale});
    if (rect.LocalRotation() != Quaternion::Identity())
        rect.SetLocalRotation(Quaternion::Identity());
    const Vector3 center{width * 0.5f, height * 0.5f, 0.0f};
    if (!NearlyEqual(rect.Position(), center))
        rect.SetPosition(center);
}

// Sizes the rectangle to fill the camera's view. With 100 pixels per world unit and scale 2, a
// canvas unit is 0.02 world units; a 1920 pixel width is 960 canvas units, or 19.2 world units,
// which is 1920 / 100.
void Canvas::DriveCameraPlane(RectTransform& rect, const Camera& camera, int width, int height) {
    const CameraProjection projection = camera.Projection(width, height);
    const float scale = _scaleFactor;
    // One canvas unit covers `scale` screen pixels.
    const float worldPerUnit = scale / projection.pixelsPerUnit;
    rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({width / scale, height / scale});
    const Vector3 wantedScale{worldPerUnit, worldPerUnit, worldPerUnit};
    if (!NearlyEqual(rect.LocalScale(), wantedScale))
        rect.SetLocalScale(wantedScale);
    const Vector3 eye = camera.GetTransform()->Position();
    // The plane distance is added along world z.
    const Vector3 center{eye.x, eye.y, eye.z + _planeDistance};
    if (!NearlyEqual(rect.Position(), center))
        rect.SetPosition(center);
}

// The walk starts from a fresh state at this canvas's own object, so groups and masks higher up do
// not affect a nested canvas that draws on its own.
void Canvas::VisitGraphics(const std::function<void(const GraphicVisit&)>& visit) {
    GameObject* owner = GetGameObject();
    if (!owner || !owner->ActiveInHierarchy())
        return;
    WalkState state;
    Walk(owner, state, visit);
}

// Visits depth first, an object's own graphics before its children's and siblings in order, so
// later visits draw on top of earlier ones.
void Canvas::Walk(GameObject* object, WalkState& state,
                  const std::function<void(const GraphicVisit&)>& visit) {
    if (!object->ActiveInHierarchy())
        return;
    // The starting object is exempt, or a canvas that overrides sorting would skip its own tree.
    if (object != GetGameObject()) {
        // A nested canvas that sorts on its own draws its own tree.
        if (const Canvas* nested = object->GetComponent<Canvas>();
            nested && nested->Enabled() && nested->OverrideSorting())
            return;
    }
    const float alpha = state.alpha;
    const bool blocks = state.blocksRaycasts;
    const std::size_t maskCount = state.masks.size();

    state.groups.clear();
    object->GetComponents<CanvasGroup>(state.groups);
    for (const CanvasGroup* group : state.groups) {
        if (!group->Enabled())
            continue;
        // A group that ignores its parents replaces the inherited values, including those of
        // groups earlier on the same object. Under an alpha of 0.5, a group of 0.5 normally gives
        // 0.25; when it ignores its parents it gives 0.5.
        if (group->IgnoreParentGroups()) {
            state.alpha = group->Alpha();
            state.blocksRaycasts = group->BlocksRaycasts();
        } else {
            state.alpha *= group->Alpha();
            state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
        }
    }
    // Pushed before the graphics are visited, so a mask also applies to graphics on its own
    // object.
    if (auto* mask = object->GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled())
        state.masks.push_back(mask);

    // Done with before the children are walked, so one list serves all.
    state.graphics.clear();
    object->GetComponents<Graphic>(state.graphics);
    for (Graphic* graphic : state.graphics) {
        if (!graphic->IsActiveAndEnabled())
            continue;
        // Only active graphics take a number, so depths run 0, 1, 2 without gaps in visiting
        // order.
        graphic->_depth = state.depth++;
        // The visitor gets a pointer to the live mask list, which changes as the walk goes on; it
        // must not keep it beyond the call.
        visit({graphic, state.alpha, state.blocksRaycasts, &state.masks, graphic->_depth});
    }
    for (std::size_t i = 0; i < object->ChildCount(); ++i)
        Walk(object->ChildAt(i), state, visit);

    state.alpha = alpha;
    state.blocksRaycasts = blocks;
    // Drops this object's mask, so siblings see the list as it was on entry.
    state.masks.resize(maskCount);
}

// Vectors compare element by element and a prefix comes first, so a parent {0, 1} precedes its
// child {0, 1, 2}.
bool Canvas::HierarchyBefore(const GameObject* a, const GameObject* b) {
    return HierarchyPath(a) < HierarchyPath(b);
}

// Collects the screen-space draw roots whose sort key equals this canvas's, itself included, in
// the order of the active list. DrawnInMySlot relies on that order to know which call comes when.
std::vector<Canvas*> Canvas::OverlayPeers() const {
    std::vector<Canvas*> peers;
    const auto& renderers = Renderer::ActiveInstances();
    std::size_t own = 0;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        if (renderers[i] == this)
            own = i;
    }
    const DrawPass::SortKey key = DrawPass::KeyOf(*this, own);
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        auto* canvas = dynamic_cast<Canvas*>(renderers[i]);
        if (canvas && canvas->IsDrawRoot() && canvas->IsScreenSpace() &&
            SameKey(DrawPass::KeyOf(*canvas, i), key))
            peers.push_back(canvas);
    }
    return peers;
}

// Chooses which canvas to draw when the pass calls this one. If A became active before B but B
// comes first in the hierarchy, A's call draws B and B's call draws A. Every peer makes the same
// sort, so each is drawn once.
Canvas* Canvas::DrawnInMySlot() {
    std::vector<Canvas*> peers = OverlayPeers();
    if (peers.size() < 2)
        return this;
    // The draw pass calls them in the order of the list (became active).
    const auto slot = std::find(peers.begin(), peers.end(), this) - peers.begin();
    std::stable_sort(peers.begin(), peers.end(), [](const Canvas* a, const Canvas* b) {
        return HierarchyBefore(a->GetGameObject(), b->GetGameObject());
    });
    // When this canvas is not among the peers, find gives the end, the slot equals the size, and
    // the canvas draws itself.
    return slot < static_cast<std::ptrdiff_t>(peers.size()) ? peers[static_cast<std::size_t>(slot)]
                                                            : this;
}

// Counts the screen-space draw roots drawn before this one, so a higher result lies further on
// top. Ties are settled by hierarchy, as in DrawnInMySlot, so the number agrees with what is seen.
// INT_MIN marks a canvas that is not an active screen-space draw root.
int Canvas::OverlayDrawOrder() const {
    if (!IsScreenSpace() || !IsDrawRoot())
        return INT_MIN;
    const auto& renderers = Renderer::ActiveInstances();
    // The list size stands for "not found", meaning the canvas is not active.
    std::size_t own = renderers.size();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        if (renderers[i] == this)
            own = i;
    }
    if (own == renderers.size())
        return INT_MIN;
    const DrawPass::SortKey key = DrawPass::KeyOf(*this, own);
    int before = 0;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        auto* canvas = dynamic_cast<Canvas*>(renderers[i]);
        if (!canvas || canvas == this || !canvas->IsDrawRoot() || !canvas->IsScreenSpace())
            continue;
        const DrawPass::SortKey other = DrawPass::KeyOf(*canvas, i);
        const bool earlier = SameKey(other, key)
                                 ? HierarchyBefore(canvas->GetGameObject(), GetGameObject())
                                 : DrawPass::DrawsBefore(other, key);
        if (earlier)
            ++before;
    }
    return before;
}

void Canvas::Render(RenderContext& context) {
    if (!IsDrawRoot())
        return;
    Canvas* drawn = IsScreenSpace() ? DrawnInMySlot() : this;
    // The canvas chosen for this slot is refreshed, which may not be the one being called.
    drawn->Refresh(context.Projection().width, context.Projection().height);
    // Glyph pages go to the backend before the first text is drawn, and again
    // whenever building a text added glyphs.
    FontAtlas::Upload(context.Target());
    std::uint64_t uploaded = FontAtlas::Revision();
    drawn->VisitGraphics([&](const GraphicVisit& visit) {
        Guarded("UI graphic", [&] { drawn->DrawGraphic(context, visit, uploaded); });
    });
}

// Draws one visited graphic, clipped to its masks. The caller keeps uploadedGlyphs across the
// whole walk, so glyph pages are sent again only when the atlas has changed.
void Canvas::DrawGraphic(RenderContext& context, const GraphicVisit& visit,
                         std::uint64_t& uploadedGlyphs) {
    Graphic& graphic = *visit.graphic;
    Color tint = graphic.CanvasRendererColor();
    tint.a *= visit.alpha;
    // Leaves before any mesh is prepared, so invisible graphics cost little.
    if (tint.a <= 0.0f)
        return;
    const Matrix4x4& toWorld = graphic.GetTransform()->LocalToWorldMatrix();
    const Vector3 unit = toWorld.MultiplyVector({1.0f, 0.0f, 0.0f});
    // Passes the screen pixels covered by one local unit: a world scale of 0.02 at 100 pixels per
    // world unit gives 2.
    graphic.PrepareForDraw(std::hypot(unit.x, unit.y) * context.Projection().pixelsPerUnit);

    // Stays empty when nothing clips the graphic, which selects the direct draw below.
    std::vector<MeshClipper::Area> areas;
    const auto* maskable = dynamic_cast<const MaskableGraphic*>(&graphic);
    if (maskable && maskable->Maskable() && !visit.masks->empty()) {
        for (const RectMask* mask : *visit.masks) {
            const RectTransform* rect = mask->GetRectTransform();
            if (rect)
                areas.push_back({rect->WorldToLocalMatrix(), rect->GetRect()});
        }
    }
    // Fetched before the revision check, since building the batches can add glyphs that must be
    // uploaded before the draws below.
    const std::vector<Graphic::Batch>& batches = graphic.Batches();
    if (FontAtlas::Revision() != uploadedGlyphs) {
        FontAtlas::Upload(context.Target());
        uploadedGlyphs = FontAtlas::Revision();
    }
    for (const Graphic::Batch& batch : batches) {
        if (areas.empty()) {
            context.Draw(batch.texture, graphic.GetBlendMode(), batch.mesh, toWorld, tint);
            continue;
        }
        Mesh& clipped = context.Scratch();
        // Clipping applies toWorld to the vertices, so the result is drawn with the identity
        // matrix. The scratch mesh is filled anew for each batch.
        MeshClipper::Clip(batch.mesh, toWorld, areas, clipped);
        if (!clipped.vertices.empty())
            context.Draw(batch.texture, graphic.GetBlendMode(), clipped, Matrix4x4::Identity(),
                         tint);
    }
}

}  // namespace engine
