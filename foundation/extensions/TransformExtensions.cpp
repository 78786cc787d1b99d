/*
 * Implements helpers that walk hierarchies, set single axes, convert between spaces, instantiate
 * templates and lay out UI rectangles. Most entry points pass their pointers through Require
 * first, so a null argument throws before anything is changed. The rectangle queries share a path:
 * world corners go into one static buffer, a camera taken from the canvas projects them to screen
 * points, and those are compared or converted to local points. Because that buffer is overwritten
 * by each corner read, values must be used or copied before the next one.
 */
#include "foundation/extensions/TransformExtensions.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace KeloUtilities {

using engine::Bounds;
using engine::Camera;
using engine::Canvas;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// Holds the corners of whichever rectangle was read last. The index order the code relies on is 0
// bottom left, 1 top left, 2 top right, 3 bottom right.
std::array<Vector3, 4> TransformExtensions::_worldCorners{};

namespace {

// A missing argument fails the way a member access on it would.
template <typename T>
T& Require(T* object) {
    if (!object)
        throw engine::NullReferenceException();
    return *object;
}

// Adds the transform before recursing, so parents precede their descendants. For A with children B
// and D, where B has child C, the output is A, B, C, D. Recursion goes as deep as the hierarchy
// does.
void AppendSubtree(Transform& transform, std::vector<Transform*>& out) {
    out.push_back(&transform);
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
        AppendSubtree(*transform.GetChild(i), out);
}

// Reads the whole vector, replaces one component and writes it back, so the other two axes keep
// their values in the chosen space. Axis 0 is x, 1 is y, and any other value means z. Reading and
// writing must use the same space, or the untouched axes would be overwritten with coordinates
// from the other one.
void SetPositionAxis(Transform& transform, int axis, float value,
                     TransformExtensions::Space space) {
    const bool world = space == TransformExtensions::Space::World;
    Vector3 position = world ? transform.Position() : transform.LocalPosition();
    (axis == 0 ? position.x : axis == 1 ? position.y : position.z) = value;
    if (world)
        transform.SetPosition(position);
    else
        transform.SetLocalPosition(position);
}

// Works like SetPositionAxis, but on the local scale only, so the resulting world size still
// depends on the ancestors.
void SetScaleAxis(Transform& transform, int axis, float value) {
    Vector3 scale = transform.LocalScale();
    (axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z) = value;
    transform.SetLocalScale(scale);
}

Vector2 XY(const Vector3& v) {
    return {v.x, v.y};
}

Vector2 Midpoint(const Vector3& a, const Vector3& b) {
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
}

}  // namespace

std::vector<Transform*> TransformExtensions::FlattenHierarchy(Transform* parentTransform) {
    std::vector<Transform*> result;
    AppendSubtree(Require(parentTransform), result);
    return result;
}

// Returns a snapshot of the child pointers, which is what lets DestroyChildren change the
// hierarchy without disturbing its own loop.
std::vector<Transform*> TransformExtensions::GetImmediateChildren(Transform* parentTransform) {
    Transform& parent = Require(parentTransform);
    std::vector<Transform*> result;
    result.reserve(parent.ChildCount());
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        result.push_back(parent.GetChild(i));
    return result;
}

std::vector<GameObject*> TransformExtensions::GetActiveChildren(Transform* transform) {
    std::vector<GameObject*> result;
    for (Transform* child : GetImmediateChildren(transform)) {
        // Tests the state in the hierarchy rather than the child's own flag, so children of an
        // inactive parent are left out.
        if (child->GetGameObject()->ActiveInHierarchy())
            result.push_back(child->GetGameObject());
    }
    return result;
}

void TransformExtensions::SetXPos(Transform* transform, float x, Space space) {
    SetPositionAxis(Require(transform), 0, x, space);
}

void TransformExtensions::SetYPos(Transform* transform, float y, Space space) {
    SetPositionAxis(Require(transform), 1, y, space);
}

void TransformExtensions::SetZPos(Transform* transform, float z, Space space) {
    SetPositionAxis(Require(transform), 2, z, space);
}

void TransformExtensions::SetXScale(Transform* transform, float x) {
    SetScaleAxis(Require(transform), 0, x);
}

void TransformExtensions::SetYScale(Transform* transform, float y) {
    SetScaleAxis(Require(transform), 1, y);
}

void TransformExtensions::SetZScale(Transform* transform, float z) {
    SetScaleAxis(Require(transform), 2, z);
}

Vector3 TransformExtensions::WorldToLocalPosition(Transform* transform, const Vector3& worldPos,
                                                  bool position) {
    Transform& t = Require(transform);
    return position ? t.InverseTransformPoint(worldPos) : t.InverseTransformVector(worldPos);
}

Vector3 TransformExtensions::WorldToLocalDirection(Transform* transform,
                                                   const Vector3& worldDirection) {
    return Require(transform).InverseTransformDirection(worldDirection);
}

Vector3 TransformExtensions::LocalToWorldPosition(Transform* transform, const Vector3& localPos) {
    return Require(transform).TransformPoint(localPos);
}

Vector3 TransformExtensions::LocalToWorldDirection(Transform* transform,
                                                   const Vector3& localDirection) {
    return Require(transform).TransformDirection(localDirection);
}

// The direction is the forward axis turned by the world rotation alone, so the transform's scale
// does not change its length.
Geometry::Ray TransformExtensions::GetRay(Transform* transform) {
    Transform& t = Require(transform);
    return {t.Position(), t.Rotation() * Vector3::Forward()};
}

void TransformExtensions::DestroyChildren(Transform* transform, bool isImmediate) {
    // Collect first: destroying at once takes each child out of the list being walked.
    std::vector<GameObject*> children;
    for (Transform* child : GetImmediateChildren(transform))
        children.push_back(child->GetGameObject());
    for (GameObject* child : children) {
        if (isImmediate)
            engine::Object::DestroyImmediate(child);
        else
            engine::Object::Destroy(child);
    }
}

GameObject* TransformExtensions::InstantiateObject(const std::string& templatePath,
                                                   const Vector3& pos,
                                                   const engine::Quaternion& rot, Transform* parent,
                                                   const std::string& name, bool worldPosStays) {
    // Checked before anything is built, so a bad path leaves no half-made object in the scene.
    if (!engine::Resources::HasTemplate(templatePath))
        throw engine::ArgumentException("The Object you want to instantiate is null.");
    GameObject* copy = engine::Resources::Instantiate(templatePath, nullptr);
    Transform& transform = *copy->GetTransform();
    // Placed at the root first, so without worldPosStays the same values become the
    // local ones under the parent.
    transform.SetPosition(pos);
    transform.SetRotation(rot);
    copy->SetName(name);
    // For a parent at x = 10 with no rotation or scaling, a pos of x = 3 remains at world x = 3
    // when worldPosStays is true and ends at world x = 13 when it is false.
    transform.SetParent(parent, worldPosStays);
    return copy;
}

// Takes what follows the last slash: "UI/Panels/Row" gives "Row". A path without a slash is
// returned whole, and one ending in a slash gives an empty name.
std::string TransformExtensions::TemplateName(const std::string& templatePath) {
    const std::size_t slash = templatePath.find_last_of('/');
    return slash == std::string::npos ? templatePath : templatePath.substr(slash + 1);
}

Bounds TransformExtensions::TransformBoundsFromLocalToWorld(Transform* _transform,
                                                            const Bounds& _localBounds) {
    Transform& t = Require(_transform);
    // Each half-axis of the local box is carried into world space separately, as a vector so that
    // translation is left out. Summing the absolute components per world axis gives the furthest
    // reach of any corner. With extents (1, 2, 3) and a quarter turn about z, the three vectors
    // are (0, 1, 0), (-2, 0, 0) and (0, 0, 3) up to sign, so the world extents become (2, 1, 3).
    const Vector3 ex = t.TransformVector({_localBounds.extents.x, 0.0f, 0.0f});
    const Vector3 ey = t.TransformVector({0.0f, _localBounds.extents.y, 0.0f});
    const Vector3 ez = t.TransformVector({0.0f, 0.0f, _localBounds.extents.z});
    Bounds result;
    result.center = t.TransformPoint(_localBounds.center);
    result.extents = {std::abs(ex.x) + std::abs(ey.x) + std::abs(ez.x),
                      std::abs(ex.y) + std::abs(ey.y) + std::abs(ez.y),
                      std::abs(ex.z) + std::abs(ey.z) + std::abs(ez.z)};
    return result;
}

void TransformExtensions::ResetLocalValues(Transform* t) {
    Transform& transform = Require(t);
    transform.SetLocalPosition(Vector3::Zero());
    transform.SetLocalRotation(engine::Quaternion::Identity());
    transform.SetLocalScale(Vector3::One());
}

void TransformExtensions::FillParent(RectTransform* rectTransform) {
    RectTransform& rect = Require(rectTransform);
    // Rotation and scale are cleared first, since matching anchors and offsets alone would not
    // cover the parent if the rectangle were still turned or scaled.
    ResetLocalValues(&rect);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
}

void TransformExtensions::CenterAnchors(RectTransform* rect) {
    RectTransform& r = Require(rect);
    // The size must be read before the anchors move, because a stretched rectangle's size depends
    // on them. Once both anchors sit at one point, the size delta is the full size, so writing the
    // saved value back restores it.
    const Vector2 size = r.Size();
    r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.SetSizeDelta(size);
}

void TransformExtensions::FillParentEdge(RectTransform* rectTransform,
                                         RectTransformScreenAnchor edge) {
    RectTransform& rect = Require(rectTransform);
    // Only Left and Right move the anchors. Any other value keeps the present ones, yet the
    // position and height below are still set.
    if (edge == RectTransformScreenAnchor::Left)
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    else if (edge == RectTransformScreenAnchor::Right)
        rect.SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetAnchoredPosition3D(Vector3::Zero());
    const RectTransform& parent = Require(rect.ParentRect());
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, parent.Size().y);
}

// A null canvas throws here, so a caller that allows one must test for it first, as OverlapsRect
// does. For an overlay canvas the null result is a valid answer, not a failure.
Camera* TransformExtensions::CameraOf(const Canvas* canvas) {
    const Canvas& c = Require(canvas);
    return c.GetRenderMode() == engine::RenderMode::ScreenSpaceOverlay ? nullptr : c.WorldCamera();
}

// Returns a reference to the shared buffer, not a copy: the next call, for whatever rectangle,
// changes what an earlier reference shows.
const std::array<Vector3, 4>& TransformExtensions::WorldCornersOf(const RectTransform& rect) {
    rect.GetWorldCorners(_worldCorners);
    return _worldCorners;
}

Vector2 TransformExtensions::GetLocalPointInRectangle(RectTransform* element,
                                                      RectTransform* parentTransform,
                                                      Canvas* rootCanvas,
                                                      RectTransformScreenAnchor anchor) {
    RectTransform& target = Require(element);
    RectTransform& parent = Require(parentTransform);
    const Vector2 size = parent.Size();
    Vector2 offset{0.0f, 0.0f};
    Vector2 reference = XY(target.Position());
    if (anchor != RectTransformScreenAnchor::Center) {
        const bool sideways =
            anchor == RectTransformScreenAnchor::Left || anchor == RectTransformScreenAnchor::Right;
        const bool negate =
            anchor == RectTransformScreenAnchor::Left || anchor == RectTransformScreenAnchor::Top;
        // The offset is half the parent's width for Left and Right, or half its height for Top and
        // Bottom, negative for Left and Top. For a parent of 200 by 100 it is x -100 for Left, x
        // +100 for Right, y -50 for Top and y +50 for Bottom. Center adds nothing.
        const float half = (sideways ? size.x : size.y) * 0.5f * (negate ? -1.0f : 1.0f);
        (sideways ? offset.x : offset.y) = half;
        const bool lowerLeft = anchor == RectTransformScreenAnchor::Left ||
                               anchor == RectTransformScreenAnchor::Bottom;
        // Left and Bottom measure from the element's bottom left corner, Right and Top from its
        // top right one. Center instead keeps the element's own position, set above.
        reference = XY(WorldCornersOf(target)[lowerLeft ? 0 : 2]);
    }
    Camera* camera = CameraOf(rootCanvas);
    const Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(camera, {reference.x, reference.y, 0.0f});
    // A failed conversion counts as (0, 0), so the result is then just the offset and cannot be
    // told apart from a real hit at the origin.
    const Vector2 local =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, camera)
            .value_or(Vector2{0.0f, 0.0f});
    return {local.x + offset.x, local.y + offset.y};
}

bool TransformExtensions::OverlapsRect(RectTransform* element, RectTransform* rect,
                                       Canvas* rootCanvas,
                                       RectTransformVisibilityCheckType checkType) {
    RectTransform& target = Require(element);
    RectTransform& other = Require(rect);
    // Brings the element's layout up to date before its corners are read, since pending layout
    // changes would otherwise be measured at their old size. Only the element is rebuilt
    // explicitly, not the other rectangle.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(target);
    Camera* camera = rootCanvas ? CameraOf(rootCanvas) : Camera::Main();
    using engine::RectTransformUtility;
    // Read each rectangle's corners before the shared buffer is refilled with the next.
    const Vector2 min = RectTransformUtility::WorldToScreenPoint(camera, WorldCornersOf(target)[0]);
    const Vector2 max = RectTransformUtility::WorldToScreenPoint(camera, _worldCorners[2]);
    const Vector2 topLeft =
        RectTransformUtility::WorldToScreenPoint(camera, WorldCornersOf(other)[1]);
    const Vector2 bottomRight = RectTransformUtility::WorldToScreenPoint(camera, _worldCorners[3]);
    const float left = topLeft.x;
    const float top = topLeft.y;
    const float right = bottomRight.x;
    const float bottom = bottomRight.y;
    // True when the other rectangle spans the element or has an edge within it. The first test
    // covers the case where neither edge lies inside: -20 to 150 against 0 to 100. Touching
    // counts, so a left edge at exactly 100 overlaps. Both tests expect left not to exceed right
    // on screen, and bottom not to exceed top.
    const auto horizontal = [&] {
        return (left < min.x && right > max.x) || (min.x <= left && left <= max.x) ||
               (min.x <= right && right <= max.x);
    };
    const auto vertical = [&] {
        return (bottom < min.y && top > max.y) || (min.y <= top && top <= max.y) ||
               (min.y <= bottom && bottom <= max.y);
    };
    switch (checkType) {
        case RectTransformVisibilityCheckType::Horizontal:
            return horizontal();
        case RectTransformVisibilityCheckType::Vertical:
            return vertical();
        case RectTransformVisibilityCheckType::AllInclusive:
            return horizontal() && vertical();
    }
    // Reached only by a value outside the enumeration, as each named case returns.
    throw engine::ArgumentOutOfRangeException("checkType");
}

void TransformExtensions::AnchorToSelf(RectTransform* anchoredRect,
                                       RectTransform* anchoredRectParent, const Vector2& pivot) {
    RectTransform& rect = Require(anchoredRect);
    const Vector2 parentSize = Require(anchoredRectParent).Size();
    Vector2 anchorMin = rect.AnchorMin();
    Vector2 anchorMax = rect.AnchorMax();
    Vector2 offsetMin = rect.OffsetMin();
    Vector2 offsetMax = rect.OffsetMax();
    // An axis along which the parent has no length cannot express offsets as fractions of
    // it: that axis keeps its anchors and offsets rather than turning them into infinities.
    if (parentSize.x != 0.0f) {
        anchorMin.x += offsetMin.x / parentSize.x;
        anchorMax.x += offsetMax.x / parentSize.x;
        offsetMin.x = offsetMax.x = 0.0f;
    }
    if (parentSize.y != 0.0f) {
        anchorMin.y += offsetMin.y / parentSize.y;
        anchorMax.y += offsetMax.y / parentSize.y;
        offsetMin.y = offsetMax.y = 0.0f;
    }
    rect.SetAnchors(anchorMin, anchorMax);
    // Written after the anchors, because offsets are measured from them.
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    rect.SetPivot(pivot);
}

Vector2 TransformExtensions::GetRectTransformPositionInCanvas(RectTransform* rect,
                                                              const Vector2& screenPoint,
                                                              Camera* canvasCamera) {
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
               Require(rect), screenPoint, canvasCamera)
        .value_or(Vector2{0.0f, 0.0f});
}

Vector2 TransformExtensions::AnchoredPoisitionToWorldPosition(RectTransform* rect,
                                                              RectTransformScreenAnchor forAnchor) {
    // The reference into the shared buffer stays valid here because no other corners are read
    // before the return. With corners (0, 0), (0, 2), (4, 2) and (4, 0), Left gives (0, 1), Top
    // gives (2, 2) and Center, the middle of a diagonal, gives (2, 1).
    const std::array<Vector3, 4>& c = WorldCornersOf(Require(rect));
    switch (forAnchor) {
        case RectTransformScreenAnchor::Center:
            return Midpoint(c[0], c[2]);
        case RectTransformScreenAnchor::Left:
            return Midpoint(c[0], c[1]);
        case RectTransformScreenAnchor::Right:
            return Midpoint(c[2], c[3]);
        case RectTransformScreenAnchor::Top:
            return Midpoint(c[1], c[2]);
        case RectTransformScreenAnchor::Bottom:
            return Midpoint(c[0], c[3]);
    }
    throw engine::ArgumentOutOfRangeException("forAnchor");
}

}  // namespace KeloUtilities
