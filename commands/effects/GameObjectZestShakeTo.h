#pragma once

#include <memory>
#include <optional>

#include "commands/effects/CyclicSerialCommand.h"
#include "commands/effects/ZestShakeAttribute.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/EaseType.h"

// A jitter of a scene object's local position, scale or rotation: a serial
// command of short tweens, each to the object's cached value plus a random
// offset within the magnitude, that ends by setting the attribute back to the
// cached value. With `shouldLoopForever` it repeats its jitter until cancelled
// instead (cancelling leaves the object where it stands).
//
// The steps are duration x frequency, truncated; a shake with no step logs an
// error. A finite one then only restores; an endless one ends at once, since it
// would have nothing to wait on between repetitions.
class GameObjectZestShakeTo : public CyclicSerialCommand {
public:
    static constexpr float DECAY_FACTOR = 0.66f;

    // Caches the object's local position, scale and Euler angles now.
    GameObjectZestShakeTo(engine::GameObject* inGameObejct, const engine::Vector3& inMagnitude,
                          float inDuration, float inFrequency, ZestShakeAttribute inAttribute,
                          engine::EaseType inEaseType = engine::EaseType::Linear,
                          bool inUniformScale = true, bool inDecayMagnitude = false,
                          float inDelay = 0.0f,
                          std::optional<engine::AnimationCurve> magCurve = std::nullopt);

    // A new endless shake like this one, restoring to (and jittering around) the
    // given values.
    std::shared_ptr<GameObjectZestShakeTo> LoopShakeViaCachedValues(
        const engine::Vector3& inOriginalPos, const engine::Vector3& inOriginalScale,
        const engine::Vector3& inOriginalRot) const;
    void SetOriginalCachedPositions(const engine::Vector3& cachedPos,
                                    const engine::Vector3& cachedScale,
                                    const engine::Vector3& cachedRot);
    // Sets the local position, scale and Euler angles to the cached values now.
    void ResetToOriginalCachedPositions();

    // Appends the jitter steps; returns how many.
    int AddShakesToSerialCommand();
    // Appends the instant set of the shaken attribute back to its cached value.
    void AddResetTransformToSerialCommand();

    // The number of jitter steps: duration x frequency, truncated toward zero.
    int StepCount() const;

    bool shouldLoopForever = false;

protected:
    void WillExecute() override;

private:
    void AddLoopCycle();
    // The magnitude curve's factor at step `index` of `count`; a single step
    // reads the curve at its start.
    float CurveFactor(int index, int count) const;

    engine::Ref<engine::GameObject> _gameObject;
    engine::Vector3 _magnitudeVector;
    float _magnitudeMultiplier = 1.0f;
    float _duration;
    float _frequencyPerSecond;
    ZestShakeAttribute _shakeAttribute;
    std::optional<engine::AnimationCurve> _magCurve;
    engine::EaseType _easeType;
    bool _uniformScale;
    bool _decayMagnitude;
    float _delay;
    engine::Vector3 _originalPos;
    engine::Vector3 _originalScale = engine::Vector3::One();
    engine::Vector3 _originalRot;
};
