/*
 * Resizes a rectangle through a value tween whose getter and setter depend on the chosen way of
 * measuring size. The constructor picks that pair, sets delay and ease, and leaves playback to the
 * base class.
 */
#include "commands/tween/RectTransformZestSizeTo.h"

#include <utility>

#include "engine/tween/Tweens.h"

namespace {

using engine::RectTransform;
using engine::Vector2;

// The getter and setter of a pair must use the same measure, or the first step would jump from a
// start value that the setter interprets differently. A null rectangle gives an empty target.
engine::TweenTarget<Vector2> SizeTarget(RectTransform* rect, bool isAnchored) {
    if (!rect)
        return {};
    // The tween calls these only while the rectangle lives.
    if (isAnchored) {
        return {rect, [rect] { return rect->Size(); },
                [rect](const Vector2& size) {
                    // The setter takes one axis at a time: a size of (200, 50) writes 200
                    // horizontally, then 50 vertically.
                    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
                    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
                },
                "RectTransform"};
    }
    return {rect, [rect] { return rect->SizeDelta(); },
            [rect](const Vector2& size) { rect->SetSizeDelta(size); }, "RectTransform"};
}

}  // namespace

RectTransformZestSizeTo::RectTransformZestSizeTo(engine::RectTransform* inRectTransform,
                                                 const engine::Vector2& inSize, float inDuration,
                                                 engine::EaseType inEaseType, float inDelay,
                                                 bool inCompletion,
                                                 std::function<void()> inCallbackMethod,
                                                 bool isAnchored)
    : _receiver(inRectTransform),
      _targetSize(inSize),
      _duration(inDuration),
      _easeType(inEaseType),
      _delay(inDelay) {
    // `inSize` is taken in the measure that `isAnchored` selects.
    auto tween =
        engine::Tweens::Value<Vector2>(SizeTarget(inRectTransform, isAnchored), inSize, inDuration);
    tween->SetDelay(inDelay);
    tween->SetEase(inEaseType);
    SetupTween(std::move(tween), inCompletion, std::move(inCallbackMethod));
}
