#pragma once

#include "commands/core/ParallelCommand.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseType.h"
#include "engine/ui/RectTransform.h"

// Moves and resizes a UI rectangle at once: when it starts it runs a move of the
// anchored 3D position and a resize of the actual size (with the current
// anchors) side by side, and completes when both have ended.
class RectTransformZestMorphTo : public KeloDesignPatterns::Command::ParallelCommand {
public:
    struct RectTransformProperties {
        engine::Vector2 Size;
        engine::Vector3 LocalPos;

        // Sets the size delta to Size, then the anchored 3D position to LocalPos.
        static void SetProperties(engine::RectTransform* targetRectTransform,
                                  const RectTransformProperties& newProperties);
    };

    RectTransformZestMorphTo(engine::RectTransform* inRectTransform,
                             const RectTransformProperties& targetRectProperties, float inDuration,
                             engine::EaseType inEaseType = engine::EaseType::Linear,
                             float inDelay = 0.0f);

protected:
    void WillExecute() override;

private:
    engine::Ref<engine::RectTransform> _receiver;
    RectTransformProperties _toProperties;
    float _duration;
    engine::EaseType _easeType;
    float _delay;
};
