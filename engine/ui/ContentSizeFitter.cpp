/*
 * Resizes the object's rectangle, one axis at a time, to the minimum or preferred size that
 * LayoutUtility reports; both layout callbacks lead to Fit, with axis 0 for horizontal and 1 for
 * vertical, and changing a mode or enabling the fitter bumps the layout revision.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRevision.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    _fit[0] = mode;
    LayoutRevision::Bump();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    _fit[1] = mode;
    LayoutRevision::Bump();
}

void ContentSizeFitter::OnEnable() {
    LayoutRevision::Bump();
}

void ContentSizeFitter::Fit(int axis) {
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    // Without a RectTransform, or on an unconstrained axis, the size stays as it is.
    if (!rect || _fit[axis] == FitMode::Unconstrained)
        return;
    const float size = _fit[axis] == FitMode::MinSize
                           ? LayoutUtility::GetMinSize(*rect, axis)
                           : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
