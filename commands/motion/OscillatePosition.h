#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// Moves its object's local position out and back along a raised cosine, once
// per `oscillateTime` seconds of scaled time: at the start position at the start
// of a cycle, at the full excursion halfway. The excursion is `oscillateTo`
// itself (`isRelative`) or the way from the start position to `oscillateTo`.
// A cycle time of zero or less holds the object still.
class OscillatePosition : public engine::Behaviour {
public:
    OscillatePosition() = default;
    OscillatePosition(const engine::Vector3& inOscillateTo, float inOscillateTime,
                      bool inIsRelative = true)
        : isRelative(inIsRelative), oscillateTo(inOscillateTo), oscillateTime(inOscillateTime) {}

    static constexpr float TWO_PI = 6.2831855f;

    bool isRelative = true;
    engine::Vector3 oscillateTo;
    float oscillateTime = 0.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector3 _startPos;
    float _time = 0.0f;
};
