/*
 * Binds a rectangle's anchored 3D position to a value tween through a getter and a setter. The
 * constructor sets up the whole tween and passes it to the base class, which starts it at Execute.
 */
#include "commands/tween/RectTransformZestMoveTo.h"

#include <utility>

#include "engine/tween/Tweens.h"

RectTransformZestMoveTo::RectTransformZestMoveTo(engine::RectTransform* inRectTransform,
                                                 const engine::Vector3& inVector, float inDuration,
                                                 engine::EaseType inEaseType, float inDelay,
                                                 bool inCompletion,
                                                 std::function<void()> inCallBackMethod)
    : _receiver(inRectTransform),
      _targVector(inVector),
      _duration(inDuration),
      _easeType(inEaseType),
      _delay(inDelay) {
    // Stays empty for a null rectangle, so no getter or setter is made around a null pointer.
    engine::TweenTarget<engine::Vector3> target;
    if (inRectTransform) {
        // The tween calls these only while the rectangle lives.
        target = {inRectTransform,
                  [inRectTransform] { return inRectTransform->AnchoredPosition3D(); },
                  [inRectTransform](const engine::Vector3& position) {
                      inRectTransform->SetAnchoredPosition3D(position);
                  },
                  "RectTransform"};
    }
    // The target is moved into the tween together with its closures, so it must not be used after
    // this line.
    auto tween = engine::Tweens::Value<engine::Vector3>(std::move(target), inVector, inDuration);
    tween->SetDelay(inDelay);
    tween->SetEase(inEaseType);
    SetupTween(std::move(tween), inCompletion, std::move(inCallBackMethod));
}
