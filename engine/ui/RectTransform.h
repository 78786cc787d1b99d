#pragma once

#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The transform of a UI element: a rectangle placed relative to its parent's
// rectangle. The anchors (fractions of the parent's rectangle, min and max) say
// which part of the parent the rectangle follows; the size delta is what the
// rectangle adds to the distance between its anchors; the pivot (a fraction of
// the rectangle) is its origin; the anchored position is where the pivot sits
// relative to the anchors' reference point.
//
// The local position is kept equal to that reference point plus the anchored
// position, so the rest of the engine sees an ordinary transform. Setting the
// local position directly (a tween, a move) changes the anchored position
// accordingly. A rectangle under a parent without a rectangle (a canvas root)
// treats that parent as a point at its origin.
//
// When an element is moved under another parent with its world position kept,
// the anchored position follows the kept place; when its local values are kept
// (worldPositionStays false, or when they come out unchanged), the anchored
// position is kept and the element lands where its anchors put it.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    ~RectTransform() override = default;

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(const Vector2& anchor);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(const Vector2& anchor);
    void SetAnchors(const Vector2& min, const Vector2& max);
    Vector2 Pivot() const { return _pivot; }
    // Keeps the anchored position: the rectangle moves around its new origin.
    void SetPivot(const Vector2& pivot);

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);
    // The anchored position with the local z.
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& position);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vector2& size);

    // The lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(const Vector2& offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(const Vector2& offset);

    // The rectangle in local space: its origin is the pivot.
    Rect GetRect() const;
    Vector2 Size() const;
    // Corners in local or world space, in the order bottom-left, top-left,
    // top-right, bottom-right.
    std::array<Vector3, 4> LocalCorners() const;
    std::array<Vector3, 4> WorldCorners() const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const { corners = WorldCorners(); }

    // Makes the rectangle `size` long on one axis with its anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of its parent, `inset` from it and
    // `size` long across it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rectangle, or null when the parent has none.
    RectTransform* ParentRect() const;

protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;
    void HandleActivated() override;
    void HandleDeactivated() override;

private:
    Vector2 ParentSize() const;
    // Where the anchored position counts from, in the parent's local space.
    Vector2 AnchorReference() const;
    // Puts the local position at the reference point plus the anchored position.
    void ApplyPosition();
    void CheckParent() const;
    void AdoptParent();
    // Children re-place themselves after this rectangle changed shape.
    void PropagateToChildren();
    void ParentRectChanged();
    // Applies a change of the values that shape the rectangle.
    void Reshape(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
                 const Vector2& sizeDelta, const Vector2& anchored);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _anchored;
    // The reference point and local position last applied: a local position
    // that differs was set from outside, and the anchored position follows it.
    Vector2 _appliedReference;
    Vector3 _lastLocal;
    const Transform* _syncedParent = nullptr;
    unsigned long long _seenVersion = 0;
};

}  // namespace engine
