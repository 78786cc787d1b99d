#pragma once

#include "commands/effects/ZestShakeAttribute.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseType.h"

// Shakes its own object once when it starts, or without end (`loopForever`).
// The component keeps no hold on the shake: an endless one runs as long as the
// object exists, and one without any step (duration x frequency below 1) logs
// an error and ends.
class WiggleComponent : public engine::Behaviour {
public:
    struct Settings {
        ZestShakeAttribute shakeAttribute = ZestShakeAttribute::Position;
        engine::Vector3 magnitudeVector;
        float duration = 0.0f;
        float frequencyPerSecond = 0.0f;
        engine::EaseType easeType = engine::EaseType::Linear;
        bool uniformScale = true;
        bool loopForever = false;
    };

    WiggleComponent() = default;
    explicit WiggleComponent(const Settings& settings);

protected:
    void Start() override;

private:
    ZestShakeAttribute _shakeAttribute = ZestShakeAttribute::Position;
    engine::Vector3 _magnitudeVector;
    float _duration = 0.0f;
    float _frequencyPerSecond = 0.0f;
    engine::EaseType _easeType = engine::EaseType::Linear;
    bool _uniformScale = true;
    bool _loopForever = false;
};
