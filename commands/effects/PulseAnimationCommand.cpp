/*
 * Pulses an object by appending two scale tweens per cycle, up and then back. WillExecute adds the
 * first cycle. Unless the pulse runs once, each cycle ends with an action that calls AddCycle
 * again. The object is looked up anew each time, which is how a pulse stops after its object has
 * gone.
 */
#include "commands/effects/PulseAnimationCommand.h"

#include <memory>

#include "commands/effects/EaseBounceQRB.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/BlockPool.h"

namespace {

const engine::Vector3 LARGE_SCALE(1.2f, 1.2f, 1.0f);

}  // namespace

PulseAnimationCommand::PulseAnimationCommand(engine::GameObject* targetGameObject)
    : PulseAnimationCommand(targetGameObject, DEFAULT_PULSE_IN_DURATION, DEFAULT_PULSE_OUT_DURATION,
                            LARGE_SCALE, false) {}

PulseAnimationCommand::PulseAnimationCommand(engine::GameObject* targetGameObject, float durationIn,
                                             float durationOut, const engine::Vector3& targetScale,
                                             bool pulseOnlyOnce)
    : _defaultLargeScale(LARGE_SCALE),
      _receiver(targetGameObject),
      _onlyOnce(pulseOnlyOnce),
      _durationIn(durationIn),
      _durationOut(durationOut),
      _targetScale(targetScale) {
    EaseBounceQRB::Register();
}

void PulseAnimationCommand::WillExecute() {
    AddCycle();
}

void PulseAnimationCommand::AddCycle() {
    engine::GameObject* receiver = _receiver.Get();
    // Gone (or never given): tweens without a target end at once, so a repeat
    // would spin without end inside one call. The pulse ends instead.
    if (!receiver)
        return;
    AddCommand(engine::MakePooled<GameObjectZestScaleTo>(receiver, _targetScale, _durationIn,
                                                         engine::EaseType::ExpoIn, 0.0f, true));
    // Returns to a scale of one, not to the scale the object had before the pulse. Both targets
    // are absolute, so repeated cycles do not drift.
    AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
        receiver, engine::Vector3::One(), _durationOut, engine::EaseType::QuadOut, 0.0f, true));
    // Must come after both tweens, since the next cycle is added when this child is reached.
    if (!_onlyOnce)
        AppendNextCycle([this] { AddCycle(); });
}
