/*
 * Builds tweens for RectTransform values by wrapping a getter and a setter in a TweenTarget and
 * handing it to Tweens::Value with the end value and duration. The three functions differ only in
 * the property and vector type they use.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::shared_ptr<Vector2Tween> UiTweens::AnchoredPosition(RectTransform* rect, const Vector2& to,
                                                         float duration) {
    TweenTarget<Vector2> target;
    // The lambdas capture the raw pointer and do not keep the rectangle alive. With a null
    // rectangle they are not created, so nothing can call through the null pointer, and the
    // default-constructed target is passed on.
    if (rect) {
        target = {rect, [rect] { return rect->AnchoredPosition(); },
                  [rect](const Vector2& value) { rect->SetAnchoredPosition(value); },
                  "RectTransform"};
    }
    return Tweens::Value<Vector2>(std::move(target), to, duration);
}

std::shared_ptr<Vector3Tween> UiTweens::AnchoredPosition3D(RectTransform* rect, const Vector3& to,
                                                           float duration) {
    TweenTarget<Vector3> target;
    if (rect) {
        target = {rect, [rect] { return rect->AnchoredPosition3D(); },
                  [rect](const Vector3& value) { rect->SetAnchoredPosition3D(value); },
                  "RectTransform"};
    }
    return Tweens::Value<Vector3>(std::move(target), to, duration);
}

std::shared_ptr<Vector2Tween> UiTweens::SizeDelta(RectTransform* rect, const Vector2& to,
                                                  float duration) {
    TweenTarget<Vector2> target;
    if (rect) {
        target = {rect, [rect] { return rect->SizeDelta(); },
                  [rect](const Vector2& value) { rect->SetSizeDelta(value); }, "RectTransform"};
    }
    return Tweens::Value<Vector2>(std::move(target), to, duration);
}

}  // namespace engine
