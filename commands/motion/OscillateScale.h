#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// Breathes its object's local scale from its start scale to `oscillateTo` and
// back along a raised cosine, once per `oscillateTime` seconds of scaled time.
// A cycle time of zero or less holds the scale still.
class OscillateScale : public engine::Behaviour {
public:
    OscillateScale() = default;
    OscillateScale(const engine::Vector3& inOscillateTo, float inOscillateTime)
        : oscillateTo(inOscillateTo), oscillateTime(inOscillateTime) {}

    static constexpr float TWO_PI = 6.2831855f;

    engine::Vector3 oscillateTo;
    float oscillateTime = 0.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector3 _startScale;
    float _time = 0.0f;
};
