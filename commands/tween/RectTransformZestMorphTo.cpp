/*
 * Combines a move and a resize of one rectangle into a parallel command. The constructor only
 * records the request; the two child commands are built in WillExecute.
 */
#include "commands/tween/RectTransformZestMorphTo.h"

#include <memory>

#include "commands/tween/RectTransformZestMoveTo.h"
#include "commands/tween/RectTransformZestSizeTo.h"
#include "engine/core/BlockPool.h"

void RectTransformZestMorphTo::RectTransformProperties::SetProperties(
    engine::RectTransform* targetRectTransform, const RectTransformProperties& newProperties) {
    // A null rectangle is ignored without an error.
    if (!targetRectTransform)
        return;
    targetRectTransform->SetSizeDelta(newProperties.Size);
    targetRectTransform->SetAnchoredPosition3D(newProperties.LocalPos);
}

RectTransformZestMorphTo::RectTransformZestMorphTo(
    engine::RectTransform* inRectTransform, const RectTransformProperties& targetRectProperties,
    float inDuration, engine::EaseType inEaseType, float inDelay)
    : _receiver(inRectTransform),
      _toProperties(targetRectProperties),
      _duration(inDuration),
      _easeType(inEaseType),
      _delay(inDelay) {}

void RectTransformZestMorphTo::WillExecute() {
    engine::RectTransform* rect = _receiver.Get();
    // Both children get the same duration, ease and delay, so they run in step.
    AddCommand(engine::MakePooled<RectTransformZestMoveTo>(rect, _toProperties.LocalPos, _duration,
                                                           _easeType, _delay, true));
    // The null is an empty callback, and the final true selects actual width and height, so Size
    // is not treated as a size delta here.
    AddCommand(engine::MakePooled<RectTransformZestSizeTo>(rect, _toProperties.Size, _duration,
                                                           _easeType, _delay, true, nullptr, true));
}
