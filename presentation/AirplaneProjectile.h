#pragma once

#include <functional>

#include "commands/core/Command.h"
#include "commands/core/SharedAction.h"
#include "commands/effects/GameObjectZestSplineTo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class BoardItemVisual;
class RotateViaMovement2D;

namespace engine {
class GameObject;
}  // namespace engine

// One rocket of an airplane: it rises toward the viewer, flies an arc to its
// remote target while turning along its path, falls back and shrinks as it
// lands. The view is orthographic, so the rocket's height (the local depth of
// its height child) is shown as apparent size, a lift off its shadow and a
// shadow that shrinks and fades.
class AirplaneProjectile : public engine::Behaviour {
public:
    static constexpr float RISE_HEIGHT = 2.5f;
    static constexpr float RISE_DURATION = 0.6075f;
    // The rocket hangs at the top of its rise for this long before falling.
    static constexpr float PAUSE_AT_TOP = 0.135f;
    static constexpr float FLIGHT_DURATION = 1.35f;
    static constexpr float ARC_MAGNITUDE = 1.5f;
    static constexpr float SHRINK_DELAY = 1.25f;
    static constexpr float SHRINK_DURATION = 0.1f;
    // Where the rocket waits on its plane.
    static constexpr engine::Vector3 REST_POSITION{0.1f, 0.0f, 0.0f};
    // Apparent growth and lift per unit of height.
    static constexpr float SIZE_PER_HEIGHT = 0.16f;
    static constexpr float LIFT_PER_HEIGHT = 0.12f;

    // Template wiring: the height child (whose local depth is the height), the
    // drawn body under it, the shadow on the ground and the trail object.
    engine::Ref<engine::GameObject> zHeightControl;
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::GameObject> shadow;
    engine::Ref<engine::GameObject> trailRendererObject;

    // The start and end curvature axes of the arc to a target dx, dy away.
    static GameObjectZestSplineTo::CurveAxes ArcAxesFor(float dx, float dy);

    // Back to its resting state on the plane: no trail, no turning, full size.
    void ResetStatesAndTransforms();
    // Switches the turning along the path on and shows the trail.
    void EnableRotator();
    bool IsRotatorEnabled() const;
    bool IsTrailActive() const;
    // The rocket's height above the board (0 at rest).
    float Height() const;

    // The launch (sound, trail, turning), the rise and fall and the arc to
    // `worldEnd` (flown at the rocket's own depth) with the shrink at the end.
    KeloDesignPatterns::Command::CommandPtr GetRocketMoveCommand(
        const engine::Vector3& worldEnd, KeloDesignPatterns::Command::SharedAction launchSound);
    // The pop-in of the power-up the rocket drops, or an empty command.
    static KeloDesignPatterns::Command::CommandPtr GetComboPowerUpRevealAnimation(
        BoardItemVisual* hiddenPowerUp);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    RotateViaMovement2D* Rotator();
    void ShowInFlight(bool shown);

    engine::Ref<RotateViaMovement2D> _rotator_;
};
