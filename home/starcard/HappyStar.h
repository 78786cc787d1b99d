#pragma once

#include <array>
#include <functional>

#include "commands/effects/BasicSplineToCurveIndexes.h"
#include "commands/queue/CommandQueue.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"

// The star that pops up at the centre and then flies on a curve, turning and
// shrinking, into a slot of the star card.
class HappyStar : public engine::Behaviour {
public:
    static constexpr float FLIGHT_SECONDS = 0.65f;
    static constexpr float CURVE_MAGNITUDE = 1.5f;
    static constexpr float TURN_DEGREES = -270.0f;
    static constexpr float ARRIVAL_SCALE = 0.55f;
    // How far in front of the target the star stops, beyond its trail's depth.
    static constexpr float TRAIL_DEPTH_MARGIN = 0.05f;
    static constexpr std::array<BasicSplineToCurveIndexes, 4> STAR_SPLINE_CURVES = {
        BasicSplineToCurveIndexes::VerticalS, BasicSplineToCurveIndexes::VerticalBackwardsS,
        BasicSplineToCurveIndexes::BothLeft, BasicSplineToCurveIndexes::BothRight};

    engine::Ref<engine::SpriteRenderer> happyStarSprite;
    engine::Ref<engine::SpriteRenderer> happyStarGlowSprite;
    engine::Ref<engine::Animator> happyStarSpriteAnimator;
    // The local depth of the star's trail, from which the stopping distance
    // is taken; 0 without a trail.
    float trailLocalDepth = 0.0f;

    void OnRevealHappyStar();
    // Flies to `targetPosition` (world), then calls back and hides the sprite.
    void OnAnimateStarToPosition(const engine::Vector3& targetPosition,
                                 std::function<void()> callBackMethod);
    void ResetPoistion();
    float ZDistanceToTrailRenderer() const { return _zDistanceToTrailRenderer; }
    bool IsFlying() const { return _animationQueue.IsRunning(); }

protected:
    void Start() override { _zDistanceToTrailRenderer = trailLocalDepth + TRAIL_DEPTH_MARGIN; }
    void OnEnable() override;

private:
    void SetSpriteParts(bool enabled);

    KeloDesignPatterns::Command::CommandQueue _animationQueue;
    float _zDistanceToTrailRenderer = TRAIL_DEPTH_MARGIN;
};
