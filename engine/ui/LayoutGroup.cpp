/*
 * Holds the state and arithmetic that layout groups share. The horizontal input step gathers the
 * children, totals are stored per axis (0 horizontal, 1 vertical), and the start offset and the
 * two placing functions turn lengths into child positions. Changed settings, enabling and
 * disabling bump the layout revision.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRevision.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::SetPadding(const RectOffset& padding) {
    _padding = padding;
    LayoutRevision::Bump();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    _childAlignment = alignment;
    LayoutRevision::Bump();
}

RectTransform* LayoutGroup::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

// Rebuilds the list from nothing and keeps plain pointers, so it is only as fresh as the last
// call. Without an object it stays empty.
void LayoutGroup::CollectChildren() {
    _children.clear();
    GameObject* owner = GetGameObject();
    if (!owner)
        return;
    for (std::size_t i = 0; i < owner->ChildCount(); ++i) {
        GameObject* child = owner->ChildAt(i);
        auto* rect = dynamic_cast<RectTransform*>(child->GetTransform());
        if (rect && child->ActiveInHierarchy() && !LayoutUtility::IgnoresLayout(*rect))
            _children.push_back(rect);
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int value = static_cast<int>(_childAlignment);
    // The alignment's number is read as row * 3 + column: 5 is column 2 and row 1, giving 1.0
    // horizontally and 0.5 vertically.
    return axis == 0 ? (value % 3) * 0.5f : (value / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float required =
        requiredWithoutPadding + (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const RectTransform* rect = GetRectTransform();
    const float available = rect ? (axis == 0 ? rect->Size().x : rect->Size().y) : 0.0f;
    // Negative when the content does not fit. Width 200, padding 10 on both sides and content 100
    // leave 80, so centred content starts at 10 + 40 = 50; content 220 gives -40 and starts at
    // -10.
    const float surplus = available - required;
    return (axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    // With both anchors on the parent's top-left corner nothing stretches, so the size delta is
    // the whole size.
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    Vector2 anchored = child.AnchoredPosition();
    const Vector2 size = child.SizeDelta();
    const Vector2 pivot = child.Pivot();
    if (axis == 0) {
        anchored.x = position + size.x * pivot.x;
    } else {
        // Local y points up while positions count down from the top, hence the minus signs:
        // position 10, height 40 and pivot 0.5 give -30.
        anchored.y = -position - size.y * (1.0f - pivot.y);
    }
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    Vector2 sizeDelta = child.SizeDelta();
    Vector2 anchored = child.AnchoredPosition();
    const Vector2 pivot = child.Pivot();
    if (axis == 0) {
        sizeDelta.x = size;
        anchored.x = position + size * pivot.x;
    } else {
        sizeDelta.y = size;
        anchored.y = -position - size * (1.0f - pivot.y);
    }
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::OnEnable() {
    LayoutRevision::Bump();
}

void LayoutGroup::OnDisable() {
    LayoutRevision::Bump();
}

}  // namespace engine
