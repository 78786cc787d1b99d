/*
 * Declares a command that slides a rectangle to an anchored position, with playback, waiting and
 * cancelling left to the base class.
 */
#pragma once

#include <functional>

#include "commands/tween/ZestCommand.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseType.h"
#include "engine/ui/RectTransform.h"

// Moves a UI rectangle's anchored 3D position to a target.
class RectTransformZestMoveTo : public ZestCommand<engine::Vector3> {
public:
    // The position is absolute, not an offset. With `inCompletion` false, the callback still runs
    // when the move ends, after the command has completed.
    RectTransformZestMoveTo(engine::RectTransform* inRectTransform, const engine::Vector3& inVector,
                            float inDuration,
                            engine::EaseType inEaseType = engine::EaseType::Linear,
                            float inDelay = 0.0f, bool inCompletion = true,
                            std::function<void()> inCallBackMethod = {});

private:
    engine::Ref<engine::RectTransform> _receiver;
    engine::Vector3 _targVector;
    float _duration;
    engine::EaseType _easeType;
    float _delay;
};
