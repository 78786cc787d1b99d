/*
 * Adds up how much room a row or column of children needs, then places the children in it.
 * CalcAlongAxis stores the minimum, preferred and flexible totals of an axis, and
 * SetChildrenAlongAxis reads them back to share out the real size along the row, so an axis must
 * be calculated before it is placed. Both take each child's figures from SizesOf, which keeps
 * totals and placement in agreement. Axis 0 is horizontal and 1 vertical, also as index into the
 * flag arrays.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutRevision.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float AxisOf(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    _spacing = spacing;
    LayoutRevision::Bump();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool expand) {
    _forceExpand[0] = expand;
    LayoutRevision::Bump();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool expand) {
    _forceExpand[1] = expand;
    LayoutRevision::Bump();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool control) {
    _control[0] = control;
    LayoutRevision::Bump();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool control) {
    _control[1] = control;
    LayoutRevision::Bump();
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1);
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(
    const RectTransform& child, int axis) const {
    ChildSizes sizes;
    // With control off, the child's own size delta is both minimum and preferred, so its slot does
    // not shrink when room is short. Flexible stays 0 unless force expand lifts it.
    if (!_control[axis]) {
        sizes.min = AxisOf(child.SizeDelta(), axis);
        sizes.preferred = sizes.min;
    } else {
        sizes.min = LayoutUtility::GetMinSize(child, axis);
        sizes.preferred = LayoutUtility::GetPreferredSize(child, axis);
        sizes.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // A floor, not a replacement: 0 becomes 1, while 3 stays 3.
    if (_forceExpand[axis])
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    // True when this axis runs across the line of children: axis 0 for a column, axis 1 for a row.
    const bool across = _vertical != (axis == 1);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    for (const RectTransform* child : RectChildren()) {
        const ChildSizes sizes = SizesOf(*child, axis);
        if (across) {
            totalMin = std::max(sizes.min + padding, totalMin);
            totalPreferred = std::max(sizes.preferred + padding, totalPreferred);
            totalFlexible = std::max(sizes.flexible, totalFlexible);
        } else {
            totalMin += sizes.min + _spacing;
            totalPreferred += sizes.preferred + _spacing;
            totalFlexible += sizes.flexible;
        }
    }
    // The loop adds spacing after the last child too. Padding 10, spacing 5 and children of 20 and
    // 30 give 10 + 25 + 35 = 70, less 5 is 65. An empty group keeps just its padding.
    if (!across && !RectChildren().empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const RectTransform* self = GetRectTransform();
    if (!self)
        return;
    const float size = AxisOf(self->Size(), axis);
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    const bool across = _vertical != (axis == 1);
    const float alignment = AlignmentOnAxis(axis);
    const std::vector<RectTransform*> children = RectChildren();

    if (across) {
        const float inner = size - padding;
        for (RectTransform* child : children) {
            const ChildSizes sizes = SizesOf(*child, axis);
            // A minimum larger than the inner room wins, so such a child overflows the padding.
            const float required =
                Mathf::Clamp(inner, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
            const float start = StartOffset(axis, required);
            if (_control[axis]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float offset = (required - AxisOf(child->SizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offset);
            }
        }
        return;
    }

    float position = axis == 0 ? Padding().left : Padding().top;
    float flexibleShare = 0.0f;
    // The stored totals include the padding, so they compare with the full size. At size 300 with
    // a preferred total of 200 and a flexible total of 4, each flexible unit is worth 25.
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0.0f) {
        if (TotalFlexible(axis) == 0.0f) {
            position = StartOffset(axis, TotalPreferred(axis) - padding);
        } else if (TotalFlexible(axis) > 0.0f) {
            flexibleShare = surplus / TotalFlexible(axis);
        }
    }
    float towardsPreferred = 0.0f;
    // Equal totals would divide by zero. Otherwise size 150 between totals of 100 and 200 gives
    // 0.5, and a child with sizes 20 and 60 gets 40.
    if (TotalMin(axis) != TotalPreferred(axis)) {
        towardsPreferred =
            Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    }
    for (RectTransform* child : children) {
        const ChildSizes sizes = SizesOf(*child, axis);
        float childSize = Mathf::LerpUnclamped(sizes.min, sizes.preferred, towardsPreferred);
        childSize += sizes.flexible * flexibleShare;
        if (_control[axis]) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            // The child keeps its size and moves inside its slot: 60 wide in a slot of 100 at
            // alignment 0.5 shifts by 20. The next child still starts after the whole slot.
            const float offset = (childSize - AxisOf(child->SizeDelta(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, position + offset);
        }
        position += childSize + _spacing;
    }
}

}  // namespace engine
