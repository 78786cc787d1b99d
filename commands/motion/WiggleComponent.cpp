/*
 * Copies its settings at construction and, on start, turns them into a single shake command that
 * it executes and lets go.
 */
#include "commands/motion/WiggleComponent.h"

#include <memory>
#include <optional>

#include "commands/effects/GameObjectZestShakeTo.h"

WiggleComponent::WiggleComponent(const Settings& settings)
    : _shakeAttribute(settings.shakeAttribute),
      _magnitudeVector(settings.magnitudeVector),
      _duration(settings.duration),
      _frequencyPerSecond(settings.frequencyPerSecond),
      _easeType(settings.easeType),
      _uniformScale(settings.uniformScale),
      _loopForever(settings.loopForever) {}

void WiggleComponent::Start() {
    auto shake = std::make_shared<GameObjectZestShakeTo>(
        GetGameObject(), _magnitudeVector, _duration, _frequencyPerSecond, _shakeAttribute,
        _easeType, _uniformScale, false, 0.0f, std::nullopt);
    // Looping is not among the constructor arguments above, so the flag is set here, before
    // Execute starts the shake.
    shake->shouldLoopForever = _loopForever;
    // Kept alive by its running tweens.
    shake->Execute();
}
