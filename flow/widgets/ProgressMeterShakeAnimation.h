#pragma once

#include "commands/queue/CommandQueue.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// Kicks a meter sideways by a random offset that grows with the change of
// progress, then lets it spring back to where it rests.
class ProgressMeterShakeAnimation : public engine::Behaviour {
public:
    static constexpr float RETURN_SECONDS = 0.65f;
    static constexpr float RETURN_DELAY = 0.05f;

    engine::Ref<engine::GameObject> objectToShake;
    float shakeMagnitude = 1.0f;
    float shakeRangeLow = -50.0f;
    float shakeRangeHigh = 50.0f;

    // Remembers the rest position; an unset target becomes this object.
    void InitializeComponent(const engine::Vector3& meterPosition);
    // Jumps by up to the range times `shakeAmount` times the magnitude on x
    // and y, then moves back with an elastic ease. Cancels the previous shake.
    void ShakeMeter(float shakeAmount);
    const engine::Vector3& OriginalLocalPosition() const { return _originalLocalPosition; }
    bool IsShaking() const { return _shakeQueue.IsRunning(); }

private:
    engine::Vector3 _originalLocalPosition;
    KeloDesignPatterns::Command::CommandQueue _shakeQueue;
};
