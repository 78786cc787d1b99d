/*
 * Builds a shake as a list of short tweens, each aimed at the cached value plus a fresh random
 * offset. The constructor caches the transform, and WillExecute turns duration and frequency into
 * steps and appends them as serial children. A finite shake then appends one child that restores
 * the shaken attribute. An endless one appends an action that calls AddLoopCycle, which appends
 * the next batch and another such action. The cached values must be right before the steps are
 * built, because the targets are computed from them at that moment.
 */
#include "commands/effects/GameObjectZestShakeTo.h"

#include <cmath>
#include <utility>

#include "commands/effects/EaseBounceQRB.h"
#include "commands/setters/GameObjectSetPosition.h"
#include "commands/setters/GameObjectSetRotation.h"
#include "commands/setters/GameObjectSetScale.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "commands/tween/GameObjectZestRotateTo.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {

constexpr const char* NO_STEPS =
    "Tried to create a shake with a frequency of zero or less. Please up your duration or "
    "frequency.";

}  // namespace

GameObjectZestShakeTo::GameObjectZestShakeTo(engine::GameObject* inGameObejct,
                                             const engine::Vector3& inMagnitude, float inDuration,
                                             float inFrequency, ZestShakeAttribute inAttribute,
                                             engine::EaseType inEaseType, bool inUniformScale,
                                             bool inDecayMagnitude, float inDelay,
                                             std::optional<engine::AnimationCurve> magCurve)
    : _gameObject(inGameObejct),
      _magnitudeVector(inMagnitude),
      _duration(inDuration),
      _frequencyPerSecond(inFrequency),
      _shakeAttribute(inAttribute),
      _magCurve(std::move(magCurve)),
      _easeType(inEaseType),
      _uniformScale(inUniformScale),
      _decayMagnitude(inDecayMagnitude),
      _delay(inDelay) {
    EaseBounceQRB::Register();
    // Without an object the cached values stay at their defaults: zero position and rotation, and
    // a scale of one.
    if (engine::GameObject* object = _gameObject.Get()) {
        engine::Transform* transform = object->GetTransform();
        _originalPos = transform->LocalPosition();
        _originalScale = transform->LocalScale();
        _originalRot = transform->LocalEulerAngles();
    }
}

std::shared_ptr<GameObjectZestShakeTo> GameObjectZestShakeTo::LoopShakeViaCachedValues(
    const engine::Vector3& inOriginalPos, const engine::Vector3& inOriginalScale,
    const engine::Vector3& inOriginalRot) const {
    // The constructor caches the object's current transform, which may be mid-shake, so the given
    // values must overwrite it afterwards.
    auto loop = engine::MakePooled<GameObjectZestShakeTo>(
        _gameObject.Get(), _magnitudeVector, _duration, _frequencyPerSecond, _shakeAttribute,
        _easeType, _uniformScale, _decayMagnitude, _delay, _magCurve);
    loop->SetOriginalCachedPositions(inOriginalPos, inOriginalScale, inOriginalRot);
    loop->shouldLoopForever = true;
    loop->_magnitudeMultiplier = 1.0f;
    return loop;
}

// Steps already appended keep the targets computed for them. Call this before the command
// executes; during an endless shake it shows from the next cycle on.
void GameObjectZestShakeTo::SetOriginalCachedPositions(const engine::Vector3& cachedPos,
                                                       const engine::Vector3& cachedScale,
                                                       const engine::Vector3& cachedRot) {
    _originalPos = cachedPos;
    _originalScale = cachedScale;
    _originalRot = cachedRot;
}

// Writes all three attributes whichever one is shaken, while the restoring child of a finite shake
// sets just the shaken one.
void GameObjectZestShakeTo::ResetToOriginalCachedPositions() {
    engine::GameObject* object = _gameObject.Get();
    if (!object)
        return;
    engine::Transform* transform = object->GetTransform();
    transform->SetLocalPosition(_originalPos);
    transform->SetLocalScale(_originalScale);
    transform->SetLocalEulerAngles(_originalRot);
}

void GameObjectZestShakeTo::WillExecute() {
    if (!_gameObject)
        return;
    // The steps go in first because children run in the order they are added, and the restore has
    // to come last.
    const int steps = AddShakesToSerialCommand();
    if (!shouldLoopForever) {
        AddResetTransformToSerialCommand();
        return;
    }
    // Without a step there is nothing to wait on: repeating would start every
    // next repetition at once, for ever.
    if (steps > 0)
        AppendNextCycle([this] { AddLoopCycle(); });
}

void GameObjectZestShakeTo::AddLoopCycle() {
    // The object went (with its scene): nothing more to shake, the command ends.
    if (!_gameObject)
        return;
    // Decay has shrunk the multiplier during the previous cycle. Without this reset each
    // repetition would start weaker, until the shake faded to nothing.
    _magnitudeMultiplier = 1.0f;
    AddShakesToSerialCommand();
    // The step count needs no new check: it depends on duration and frequency alone, which stay as
    // they were when the first cycle found at least one step. The captured pointer is good because
    // the action first locks a weak reference to this command.
    AppendNextCycle([this] { AddLoopCycle(); });
}

int GameObjectZestShakeTo::StepCount() const {
    // For example, 0.5 s at 5 per second gives 2.5, so 2 steps. The upper bound rounds to 2^31 as
    // a float, so a product that passes it fits in an int.
    const float steps = _duration * _frequencyPerSecond;
    // A non-finite product (or one beyond int) has no sensible count.
    if (!std::isfinite(steps) || steps >= 2147483647.0f)
        return 0;
    return static_cast<int>(steps);
}

float GameObjectZestShakeTo::CurveFactor(int index, int count) const {
    if (!_magCurve)
        return 1.0f;
    // Dividing by count - 1 makes the first step read the curve at 0 and the last at 1: with 5
    // steps, index 2 reads 0.5. A single step would divide by zero, hence the separate case.
    const float position =
        count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f;
    return _magCurve->Evaluate(position);
}

int GameObjectZestShakeTo::AddShakesToSerialCommand() {
    const int steps = StepCount();
    if (steps <= 0) {
        engine::Log::Error(NO_STEPS);
        return 0;
    }
    engine::GameObject* object = _gameObject.Get();
    // Divides by the truncated count, so the steps still fill the whole duration: 0.5 s in 2 steps
    // is 0.25 s each. The delay is not part of this; it is handed to each step.
    const float stepDuration = _duration / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        const float k = CurveFactor(i, steps);
        const float m = _magnitudeMultiplier;
        const float ox = engine::Random::Range(-_magnitudeVector.x, _magnitudeVector.x);
        const float oy = engine::Random::Range(-_magnitudeVector.y, _magnitudeVector.y);
        const float oz = engine::Random::Range(-_magnitudeVector.z, _magnitudeVector.z);
        // This step uses m, read before the decay, so the first step has full strength and the
        // next ones 0.66 and 0.4356 of it.
        if (_decayMagnitude)
            _magnitudeMultiplier = m * DECAY_FACTOR;
        const engine::Vector3 offset(k * ox * m, k * oy * m, k * oz * m);
        switch (_shakeAttribute) {
            case ZestShakeAttribute::Rotation:
                AddCommand(engine::MakePooled<GameObjectZestRotateTo>(object, _originalRot + offset,
                                                                      stepDuration, _easeType,
                                                                      _delay, true, false, true));
                break;
            case ZestShakeAttribute::Scale: {
                // A uniform scale adds the x offset to all three axes. From (1, 2, 1) with offset
                // (0.1, -0.2, 0.3) the target is (1.1, 2.1, 1.1), otherwise (1.1, 1.8, 1.3).
                const engine::Vector3 target(
                    _originalScale.x + offset.x,
                    _originalScale.y + (_uniformScale ? offset.x : offset.y),
                    _originalScale.z + (_uniformScale ? offset.x : offset.z));
                AddCommand(engine::MakePooled<GameObjectZestScaleTo>(object, target, stepDuration,
                                                                     _easeType, _delay, true));
                break;
            }
            // An attribute outside the enum shakes the position. AddResetTransformToSerialCommand
            // has the same fallback, and the two must agree or the shake would restore something
            // it never moved.
            case ZestShakeAttribute::Position:
            default:
                AddCommand(engine::MakePooled<GameObjectZestMoveTo>(
                    object, _originalPos + offset, stepDuration, _easeType, _delay, true, true));
                break;
        }
    }
    return steps;
}

void GameObjectZestShakeTo::AddResetTransformToSerialCommand() {
    engine::GameObject* object = _gameObject.Get();
    switch (_shakeAttribute) {
        case ZestShakeAttribute::Rotation:
            AddCommand(engine::MakePooled<GameObjectSetRotation>(object, _originalRot, true));
            break;
        case ZestShakeAttribute::Scale:
            AddCommand(engine::MakePooled<GameObjectSetScale>(object, _originalScale));
            break;
        case ZestShakeAttribute::Position:
        default:
            AddCommand(engine::MakePooled<GameObjectSetPosition>(object, _originalPos, true));
            break;
    }
}
