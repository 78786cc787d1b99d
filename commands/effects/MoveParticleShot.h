#pragma once

#include "commands/core/SerialCommand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/EaseType.h"

// Flies a particle object to a world point, straight (keeping its world z) or,
// with `inIsSplineTo`, along an arc bent by a random start axis and magnitude.
// The object is activated when the flight starts; a missing object ends the
// command at once.
class MoveParticleShot : public KeloDesignPatterns::Command::SerialCommand {
public:
    MoveParticleShot(engine::GameObject* inParticles, const engine::Vector2& inTargetVector,
                     float inDuration, engine::EaseType inEaseType = engine::EaseType::Linear,
                     bool inIsSplineTo = false);

protected:
    void WillExecute() override;

private:
    engine::Ref<engine::GameObject> _shotParticles;
    engine::Vector2 _targetVector;
    float _duration;
    engine::EaseType _easeType;
    bool _isSplineTo;
};
