/*
 * Shakes an object by setting it to a random offset from its stored rest position and tweening it
 * back there. InitializeComponent must store that position first, since kick and return are both
 * measured from it.
 */
#include "flow/widgets/ProgressMeterShakeAnimation.h"

#include <memory>

#include "commands/setters/GameObjectSetPosition.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "engine/core/Random.h"

void ProgressMeterShakeAnimation::InitializeComponent(const engine::Vector3& meterPosition) {
    _originalLocalPosition = meterPosition;
    if (!objectToShake.Get())
        objectToShake = engine::Ref<engine::GameObject>(GetGameObject());
}

void ProgressMeterShakeAnimation::ShakeMeter(float shakeAmount) {
    engine::GameObject* target = objectToShake.Get();
    if (!target)
        return;
    const float rx = engine::Random::Range(shakeRangeLow, shakeRangeHigh);
    const float ry = engine::Random::Range(shakeRangeLow, shakeRangeHigh);
    // With a range of -50 to 50 and a magnitude of 1, a shakeAmount of 0.1 moves the target at
    // most 5 units on each axis.
    const float scale = shakeAmount * shakeMagnitude;
    // Starting from the rest position, not the current one, keeps shakes that interrupt each other
    // from adding up to a drift.
    const engine::Vector3 kicked{_originalLocalPosition.x + rx * scale,
                                 _originalLocalPosition.y + ry * scale, _originalLocalPosition.z};
    _shakeQueue.CancelAndClearCommands();
    _shakeQueue.AddCommand(std::make_shared<GameObjectSetPosition>(target, kicked, true));
    _shakeQueue.AddCommand(
        std::make_shared<GameObjectZestMoveTo>(target, _originalLocalPosition, RETURN_SECONDS,
                                               engine::EaseType::ElasticOut, RETURN_DELAY, true));
    _shakeQueue.StartProcessingCommands();
}
