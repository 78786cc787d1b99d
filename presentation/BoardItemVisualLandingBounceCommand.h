#pragma once

#include <memory>

#include "commands/core/Command.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseType.h"

namespace engine {
class Transform;
class Tween;
}  // namespace engine

// The bounce a falling visual lands with: down to `landing` less `depth` (sine
// out), then back to `landing` (back out), as a serial of two world-position
// move tweens would play it, frame for frame. The two tweens are made when it
// runs and chained by the first's completion, so a landing builds no command
// tree. It completes when the second tween has ended (at once with nothing to
// move); a tween killed from outside (its target destroyed) stops the bounce
// where it stands and the command with it, without an event: it has nothing
// left to move.
class BoardItemVisualLandingBounceCommand final : public KeloDesignPatterns::Command::Command {
public:
    BoardItemVisualLandingBounceCommand(engine::Transform* moved, const engine::Vector3& landing,
                                        float depth, float downSeconds, float upSeconds);

    void Execute() override;
    void Cancel() override;

private:
    void Play(const engine::Vector3& to, float seconds, engine::EaseType ease, bool last);
    void StopTween();

    engine::Ref<engine::Transform> _moved;
    engine::Vector3 _landing;
    float _depth;
    float _downSeconds;
    float _upSeconds;
    std::weak_ptr<engine::Tween> _playing;
};
