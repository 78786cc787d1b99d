#pragma once

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/math/Vector2.h"
#include "foundation/extensions/TransformExtensions.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

// Scrolls a scroll view so a target element comes into view. A view scrolls vertically when
// its vertical flag is set, else horizontally.
class UIExtensions {
public:
    UIExtensions() = delete;

    using RectTransformScreenAnchor = KeloUtilities::TransformExtensions::RectTransformScreenAnchor;

    class ScrollRectAutomaticScrollException : public engine::Exception {
    public:
        explicit ScrollRectAutomaticScrollException(const std::string& message)
            : engine::Exception(message) {}
        const char* TypeName() const noexcept override {
            return "ScrollRectAutomaticScrollException";
        }
    };

    // Moves the content so the target's centre or edge lines up with the view.
    static void SnapToTarget(engine::ScrollRect* scrollRect, engine::RectTransform* target,
                             RectTransformScreenAnchor anchor = RectTransformScreenAnchor::Center);
    // Where the content would have to be; the view is left as it was. (0, 0), reported as a
    // handled exception, when the target has no canvas above it.
    static engine::Vector2 GetTargetAnchoredPositionToScrollTo(
        engine::ScrollRect* scrollRect, engine::RectTransform* target,
        RectTransformScreenAnchor anchor = RectTransformScreenAnchor::Center);
    static void SetNormalizedPosition(engine::ScrollRect* scrollRect, float normalizedValue);
    // Scrolls to the value and gives the content's anchored position on the scrolling axis.
    static float GetScrollRectAnchoredPositionAtNormalizedPosition(engine::ScrollRect* scrollRect,
                                                                   float normalizedValue);

private:
    static float NormalizedPosition(engine::ScrollRect& scrollRect);
};
