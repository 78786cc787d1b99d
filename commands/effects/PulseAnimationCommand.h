#pragma once

#include "commands/effects/CyclicSerialCommand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// A breathing pulse: the object scales up to a target scale and back to one,
// over and over until cancelled, or once (`pulseOnlyOnce`). A pulse whose object
// is gone when a cycle starts ends there.
class PulseAnimationCommand : public CyclicSerialCommand {
public:
    static constexpr float DEFAULT_PULSE_IN_DURATION = 1.5f;
    static constexpr float DEFAULT_PULSE_OUT_DURATION = 0.4f;

    // Endless, 1.5 s up to (1.2, 1.2, 1) and 0.4 s back.
    explicit PulseAnimationCommand(engine::GameObject* targetGameObject);
    PulseAnimationCommand(engine::GameObject* targetGameObject, float durationIn, float durationOut,
                          const engine::Vector3& targetScale, bool pulseOnlyOnce = false);

protected:
    void WillExecute() override;

private:
    void AddCycle();

    engine::Vector3 _defaultLargeScale;
    engine::Ref<engine::GameObject> _receiver;
    bool _onlyOnce;
    float _durationIn;
    float _durationOut;
    engine::Vector3 _targetScale;
};
