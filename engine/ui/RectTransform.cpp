/*
 * Keeps two descriptions of a rectangle's place in step: the anchored one (anchors, pivot, size
 * delta, anchored position) and the transform's local position. Setters pass through Reshape,
 * which stores the new values, bumps the layout revision if the shape changed, moves the transform
 * and passes a changed rectangle on to the children. Moves made directly on the transform come
 * back through OnTransformChanged. The last local position and anchor reference tell own writes
 * from outside ones, and the noted parent shows when a new parent still has to be adopted.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRevision.h"

namespace engine {

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

RectTransform* RectTransform::ParentRect() const {
    return dynamic_cast<RectTransform*>(Parent());
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->Size() : Vector2::Zero();
}

// The anchors take a share of the parent and the size delta is added: a parent 400 wide with
// anchors 0.25 and 0.75 gives 200, and a delta of -20 makes it 180. This asks each parent
// rectangle up the tree in turn; without one, the delta is the whole size.
Vector2 RectTransform::Size() const {
    const Vector2 parent = ParentSize();
    return {parent.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
            parent.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

Rect RectTransform::GetRect() const {
    const Vector2 size = Size();
    // The pivot is the local origin, so a width of 100 with pivot 0.25 starts at x = -25.
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent)
        return Vector2::Zero();
    const Rect area = parent->GetRect();
    // The pivot also picks the point between the two anchors. In a parent spanning -100 to 100
    // with anchors 0 and 1, pivot 0.25 gives -50.
    const Vector2 fraction{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                           _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
    return {area.x + area.width * fraction.x, area.y + area.height * fraction.y};
}

std::array<Vector3, 4> RectTransform::LocalCorners() const {
    const Rect r = GetRect();
    // Clockwise from the bottom left, with y up.
    return {Vector3(r.XMin(), r.YMin()), Vector3(r.XMin(), r.YMax()), Vector3(r.XMax(), r.YMax()),
            Vector3(r.XMax(), r.YMin())};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    // Adopting a new parent can move this transform, so it must happen before the matrix is read.
    CheckParent();
    std::array<Vector3, 4> corners = LocalCorners();
    const Matrix4x4& toWorld = LocalToWorldMatrix();
    for (Vector3& corner : corners)
        corner = toWorld.MultiplyPoint3x4(corner);
    return corners;
}

// Reading can change state: a parent not yet noted is adopted first, which may move the object or
// recompute the anchored position.
Vector2 RectTransform::AnchoredPosition() const {
    CheckParent();
    return _anchored;
}

Vector3 RectTransform::AnchoredPosition3D() const {
    CheckParent();
    return {_anchored.x, _anchored.y, LocalPosition().z};
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    CheckParent();
    Reshape(_anchorMin, _anchorMax, _pivot, _sizeDelta, position);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& position) {
    SetAnchoredPosition(position.XY());
    const Vector3 local = LocalPosition();
    if (local.z != position.z) {
        // Depth lies outside the anchored description and is written directly. The record is
        // updated first so the write does not look like an outside move.
        _lastLocal = {local.x, local.y, position.z};
        SetLocalPosition(_lastLocal);
    }
}

void RectTransform::SetAnchorMin(const Vector2& anchor) {
    // Must come before the fields are passed on, since adopting a parent can rewrite the anchored
    // position.
    CheckParent();
    Reshape(anchor, _anchorMax, _pivot, _sizeDelta, _anchored);
}

void RectTransform::SetAnchorMax(const Vector2& anchor) {
    CheckParent();
    Reshape(_anchorMin, anchor, _pivot, _sizeDelta, _anchored);
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    CheckParent();
    Reshape(min, max, _pivot, _sizeDelta, _anchored);
}

void RectTransform::SetPivot(const Vector2& pivot) {
    CheckParent();
    Reshape(_anchorMin, _anchorMax, pivot, _sizeDelta, _anchored);
}

void RectTransform::SetSizeDelta(const Vector2& size) {
    CheckParent();
    Reshape(_anchorMin, _anchorMax, _pivot, size, _anchored);
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMin(const Vector2& offset) {
    // Reading the old offset also checks the parent, so no separate check is needed before the
    // fields are used.
    const Vector2 change = offset - OffsetMin();
    // Splitting the change by the pivot keeps the opposite corner still. With size 100, anchored
    // position 50 and pivot 0.5, moving the minimum from 0 to 10 gives size 90 and position 55,
    // and the maximum stays at 100.
    Reshape(_anchorMin, _anchorMax, _pivot, _sizeDelta - change,
            _anchored + Vector2::Scale(change, Vector2::One() - _pivot));
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
    const Vector2 change = offset - OffsetMax();
    Reshape(_anchorMin, _anchorMax, _pivot, _sizeDelta + change,
            _anchored + Vector2::Scale(change, _pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    CheckParent();
    const int a = static_cast<int>(axis);
    Vector2 sizeDelta = _sizeDelta;
    // Takes off what the anchors already contribute: with a parent of 400 and anchors 0.25 and
    // 0.75, a size of 250 needs a delta of 50.
    At(sizeDelta, a) = size - At(ParentSize(), a) * (At(_anchorMax, a) - At(_anchorMin, a));
    Reshape(_anchorMin, _anchorMax, _pivot, sizeDelta, _anchored);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    CheckParent();
    const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool farEdge = edge == Edge::Top || edge == Edge::Right;
    const float anchor = farEdge ? 1.0f : 0.0f;
    Vector2 min = _anchorMin;
    Vector2 max = _anchorMax;
    Vector2 sizeDelta = _sizeDelta;
    Vector2 anchored = _anchored;
    At(min, axis) = anchor;
    At(max, axis) = anchor;
    At(sizeDelta, axis) = size;
    // At a far edge the inset runs backwards. For the right edge, inset 10, size 100 and pivot 0.5
    // give -60, so the rectangle ends 10 short of the parent's edge.
    At(anchored, axis) =
        farEdge ? -inset - size * (1.0f - At(_pivot, axis)) : inset + size * At(_pivot, axis);
    Reshape(min, max, _pivot, sizeDelta, anchored);
}

void RectTransform::Reshape(const Vector2& anchorMin, const Vector2& anchorMax,
                            const Vector2& pivot, const Vector2& sizeDelta,
                            const Vector2& anchored) {
    // Measured before the fields change, to compare with the result at the end.
    const Rect before = GetRect();
    const bool moved = anchorMin != _anchorMin || anchorMax != _anchorMax || pivot != _pivot ||
                       anchored != _anchored;
    if (!moved && sizeDelta == _sizeDelta)
        return;
    // Moving alone changes no size, so layouts need not run again (and do
    // not undo a tween that moves a laid-out child).
    const bool reshaped = anchorMin != _anchorMin || anchorMax != _anchorMax || pivot != _pivot ||
                          sizeDelta != _sizeDelta;
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _pivot = pivot;
    _sizeDelta = sizeDelta;
    _anchored = anchored;
    if (reshaped)
        LayoutRevision::Bump();
    // The size delta does not shift the pivot point, so a change of size alone skips this.
    if (moved)
        ApplyPosition();
    // A new pivot counts too: at width 100, going from 0.5 to 0 shifts the rectangle's x from -50
    // to 0, and children are placed relative to it.
    if (GetRect() != before)
        PropagateToChildren();
}

void RectTransform::ApplyPosition() {
    const Vector2 reference = AnchorReference();
    _appliedReference = reference;
    const Vector3 local = LocalPosition();
    const Vector3 wanted{reference.x + _anchored.x, reference.y + _anchored.y, local.z};
    // Recorded before the transform is written, so OnTransformChanged finds no difference and
    // leaves the anchored position alone.
    _lastLocal = wanted;
    if (wanted != local)
        SetLocalPosition(wanted);
}

void RectTransform::PropagateToChildren() {
    GameObject* owner = GetGameObject();
    if (!owner)
        return;
    for (std::size_t i = 0; i < owner->ChildCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(owner->ChildAt(i)->GetTransform()))
            child->ParentRectChanged();
    }
}

void RectTransform::ParentRectChanged() {
    // Adopting the parent places this rectangle and informs its children itself, so nothing is
    // left to do here.
    if (Parent() != _syncedParent) {
        AdoptParent();
        return;
    }
    const Rect before = GetRect();
    // The anchored position stays while its reference moves: anchored to the right edge of a
    // centred parent, the reference goes from 100 to 150 when the parent widens from 200 to 300.
    ApplyPosition();
    // A rectangle stretched between its anchors changes size with its parent.
    if (_anchorMin != _anchorMax || GetRect() != before)
        PropagateToChildren();
}

void RectTransform::CheckParent() const {
    // An object made under its parent gets no parent-change callback, so the
    // first use notices the parent instead.
    if (Parent() != _syncedParent)
        const_cast<RectTransform*>(this)->AdoptParent();
}

void RectTransform::AdoptParent() {
    // Noted first, so that OnTransformChanged treats the parent as settled while the position is
    // being written.
    _syncedParent = Parent();
    const Vector3 local = LocalPosition();
    if (local.x != _lastLocal.x || local.y != _lastLocal.y) {
        // The move kept the world position: the anchored position follows it.
        _appliedReference = AnchorReference();
        _anchored = local.XY() - _appliedReference;
        _lastLocal = local;
    } else {
        // The local position is still the one last recorded, so the anchored position is kept and
        // a new local one is worked out under this parent.
        ApplyPosition();
    }
    LayoutRevision::Bump();
    PropagateToChildren();
}

void RectTransform::OnTransformChanged() {
    // A change of sibling order comes without a new version: layouts place
    // children in that order, so they run again. Moves, turns and scalings
    // leave sizes alone.
    if (Version() == _seenVersion)
        LayoutRevision::Bump();
    _seenVersion = Version();
    // During a change of parent the parent-change callback sorts things out.
    if (Parent() != _syncedParent)
        return;
    const Vector3 local = LocalPosition();
    if (local.x != _lastLocal.x || local.y != _lastLocal.y)
        _anchored = local.XY() - _appliedReference;
    _lastLocal = local;
}

void RectTransform::OnParentChanged() {
    AdoptParent();
}

// Groups collect only active children, so the siblings may need new places.
void RectTransform::HandleActivated() {
    LayoutRevision::Bump();
}

void RectTransform::HandleDeactivated() {
    LayoutRevision::Bump();
}

}  // namespace engine
