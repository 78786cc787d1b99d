/*
 * Builds the flight of a particle object as a single child when the command executes. The
 * constructor just stores the settings. WillExecute activates the object and then adds either a
 * spline or a straight move, so the spline starts from where the object is at that time and gets a
 * new random bend.
 */
#include "commands/effects/MoveParticleShot.h"

#include <memory>

#include "commands/effects/EaseBounceQRB.h"
#include "commands/effects/GameObjectZestSplineTo.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Random.h"

namespace {

constexpr float MIN_MAGNITUDE = 0.5f;
constexpr float MAX_MAGNITUDE = 2.5f;

}  // namespace

MoveParticleShot::MoveParticleShot(engine::GameObject* inParticles,
                                   const engine::Vector2& inTargetVector, float inDuration,
                                   engine::EaseType inEaseType, bool inIsSplineTo)
    : _shotParticles(inParticles),
      _targetVector(inTargetVector),
      _duration(inDuration),
      _easeType(inEaseType),
      _isSplineTo(inIsSplineTo) {
    EaseBounceQRB::Register();
}

void MoveParticleShot::WillExecute() {
    engine::GameObject* particles = _shotParticles.Get();
    // Adding no child leaves the serial command nothing to run.
    if (!particles)
        return;
    if (!particles->ActiveSelf())
        particles->SetActive(true);
    if (_isSplineTo) {
        // The spline normalises this axis, so the two draws choose a direction only: (0.3, 0.4)
        // with magnitude 2 pushes the control point by (1.2, 1.6).
        const float r1 = engine::Random::Range(-1.0f, 1.0f);
        const float r2 = engine::Random::Range(-1.0f, 1.0f);
        const float magnitude = engine::Random::Range(MIN_MAGNITUDE, MAX_MAGNITUDE);
        // The arc ends at world z 0, unlike the straight move.
        AddCommand(engine::MakePooled<GameObjectZestSplineTo>(
            particles, engine::Vector3(_targetVector.x, _targetVector.y, 0.0f), _duration,
            engine::Vector3(r1, r2, 0.0f), engine::Vector3::Zero(), magnitude, _easeType, 0.0f,
            true));
    } else {
        AddCommand(GameObjectZestMoveTo::ViaVector2(particles, _targetVector, _duration, _easeType,
                                                    0.0f, false, true));
    }
}
