/*
 * Computes where a scroll view's content must sit to show a target, by actually scrolling the
 * view, measuring, and scrolling it back. GetTargetAnchoredPositionToScrollTo does the measuring
 * through the normalized-position helpers, and SnapToTarget applies its answer to the content. The
 * helpers share one choice of axis, so a remembered position is restored on the axis it was read
 * from.
 */
#include "foundation/screen/UIExtensions.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/logging/ErrorReporter.h"

namespace {

// Turns a null pointer into an exception, so the code after it can work with references.
template <typename T>
T& Require(T* object) {
    if (!object)
        throw engine::NullReferenceException();
    return *object;
}

engine::RectTransform& ContentOf(engine::ScrollRect& scrollRect) {
    return Require(scrollRect.Content());
}

}  // namespace

float UIExtensions::NormalizedPosition(engine::ScrollRect& scrollRect) {
    return scrollRect.Vertical() ? scrollRect.VerticalNormalizedPosition()
                                 : scrollRect.HorizontalNormalizedPosition();
}

void UIExtensions::SetNormalizedPosition(engine::ScrollRect* scrollRect, float normalizedValue) {
    engine::ScrollRect& view = Require(scrollRect);
    if (view.Vertical())
        view.SetVerticalNormalizedPosition(normalizedValue);
    else
        view.SetHorizontalNormalizedPosition(normalizedValue);
}

float UIExtensions::GetScrollRectAnchoredPositionAtNormalizedPosition(
    engine::ScrollRect* scrollRect, float normalizedValue) {
    // This call also rejects a null scrollRect, so it has to come before the dereference below.
    // The view stays at the new position; a caller that only wants to measure must restore it.
    SetNormalizedPosition(scrollRect, normalizedValue);
    const engine::Vector2 position = ContentOf(*scrollRect).AnchoredPosition();
    return scrollRect->Vertical() ? position.y : position.x;
}

engine::Vector2 UIExtensions::GetTargetAnchoredPositionToScrollTo(
    engine::ScrollRect* scrollRect, engine::RectTransform* target,
    RectTransformScreenAnchor anchor) {
    engine::ScrollRect& view = Require(scrollRect);
    engine::RectTransform& content = ContentOf(view);
    engine::RectTransform& element = Require(target);
    // Pending layout changes are applied first, since the measurements below depend on the sizes
    // and positions of the content and its children.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    view.StopMovement();
    const float remembered = NormalizedPosition(view);
    // Measuring from a fixed scroll position makes the target's point independent of where the
    // view happened to be.
    SetNormalizedPosition(&view, view.Vertical() ? content.AnchorMax().y : content.AnchorMax().x);

    engine::Canvas* canvas = element.GetGameObject()->GetComponentInParent<engine::Canvas>();
    if (!canvas) {
        ErrorReporter::LogHandledException(
            ScrollRectAutomaticScrollException("Canvas Missing In Parent"));
        // The view has already been moved, so this early exit must put it back too.
        SetNormalizedPosition(&view, remembered);
        return {0.0f, 0.0f};
    }
    auto* viewRect = dynamic_cast<engine::RectTransform*>(view.GetTransform());
    const engine::Vector2 point = KeloUtilities::TransformExtensions::GetLocalPointInRectangle(
        &element, viewRect, canvas, anchor);
    const float atEnd = GetScrollRectAnchoredPositionAtNormalizedPosition(&view, 1.0f);
    const float atStart = GetScrollRectAnchoredPositionAtNormalizedPosition(&view, 0.0f);
    // Either end of the scroll range may have the larger coordinate, and std::clamp needs its
    // bounds in order. With ends at 600 and 0, a wanted position of 750 becomes 600.
    const float lower = std::min(atEnd, atStart);
    const float upper = std::max(atEnd, atStart);
    const engine::Vector2 current = content.AnchoredPosition();
    const engine::Vector2 result =
        view.Horizontal() ? engine::Vector2{std::clamp(-point.x, lower, upper), current.y}
                          : engine::Vector2{current.x, std::clamp(-point.y, lower, upper)};
    // Restoring comes last because the probes above and the reading of the current position both
    // rely on the scrolled view.
    SetNormalizedPosition(&view, remembered);
    return result;
}

void UIExtensions::SnapToTarget(engine::ScrollRect* scrollRect, engine::RectTransform* target,
                                RectTransformScreenAnchor anchor) {
    const engine::Vector2 position =
        GetTargetAnchoredPositionToScrollTo(scrollRect, target, anchor);
    ContentOf(Require(scrollRect)).SetAnchoredPosition(position);
}
