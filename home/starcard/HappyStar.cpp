/*
 * Shows a star at the world's origin and flies it to a given point. Enabling the object resets and
 * shows the sprite, so a reveal is just a switch off and on. A flight runs spline, turn and shrink
 * together as one queued command, followed by a second that reports arrival and hides the star.
 * The flight moves the sprite's object, not the one holding this component, so the reset works on
 * the sprite's transform too.
 */
#include "home/starcard/HappyStar.h"

#include <memory>
#include <utility>

#include "commands/core/ParallelCommand.h"
#include "commands/core/SimpleCommand.h"
#include "commands/effects/GameObjectZestSplineTo.h"
#include "commands/tween/GameObjectZestRotateTo.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace Cmd = KeloDesignPatterns::Command;

void HappyStar::OnEnable() {
    ResetPoistion();
    SetSpriteParts(true);
}

void HappyStar::SetSpriteParts(bool enabled) {
    if (engine::SpriteRenderer* star = happyStarSprite.Get())
        star->SetEnabled(enabled);
    if (engine::Animator* animator = happyStarSpriteAnimator.Get())
        animator->SetEnabled(enabled);
    if (engine::SpriteRenderer* glow = happyStarGlowSprite.Get())
        glow->SetEnabled(enabled);
}

// The position is set in world space, so the star starts at the origin wherever its parent is;
// scale and angles are local. This undoes the shrink and turn that the last flight left behind.
void HappyStar::ResetPoistion() {
    engine::SpriteRenderer* star = happyStarSprite.Get();
    if (!star)
        return;
    engine::Transform* transform = star->GetTransform();
    transform->SetPosition(engine::Vector3::Zero());
    transform->SetLocalScale(engine::Vector3::One());
    transform->SetLocalEulerAngles(engine::Vector3::Zero());
}

void HappyStar::OnRevealHappyStar() {
    // Going inactive and active again runs the enable steps: a fresh star.
    GetGameObject()->SetActive(false);
    GetGameObject()->SetActive(true);
}

void HappyStar::OnAnimateStarToPosition(const engine::Vector3& targetPosition,
                                        std::function<void()> callBackMethod) {
    engine::SpriteRenderer* star = happyStarSprite.Get();
    // The animator and glow stay off for the whole flight and come back through SetSpriteParts at
    // the next enable.
    if (engine::Animator* animator = happyStarSpriteAnimator.Get())
        animator->SetEnabled(false);
    if (engine::SpriteRenderer* glow = happyStarGlowSprite.Get())
        glow->SetEnabled(false);
    _animationQueue.CancelAndClearCommands();
    // With no sprite there is nothing to fly, but the callback still runs at once, so a caller
    // waiting for the arrival is not left stuck.
    if (!star) {
        if (callBackMethod)
            callBackMethod();
        return;
    }
    star->SetColor(engine::Color::White());
    engine::GameObject* flying = star->GetGameObject();
    // The star stops short of the target along its own forward axis. Unrotated, with a trail depth
    // of 0.2, the distance is 0.25, so a target at z 0 gives an end point at z -0.25.
    const engine::Vector3 forward = star->GetTransform()->Rotation() * engine::Vector3{0, 0, 1};
    const engine::Vector3 end = targetPosition - forward * _zDistanceToTrailRenderer;
    // The bound 4 is the size of STAR_SPLINE_CURVES and has to change with it.
    const auto curve = STAR_SPLINE_CURVES[static_cast<std::size_t>(engine::Random::Range(0, 4))];

    auto flight = std::make_shared<Cmd::ParallelCommand>();
    flight->AddCommand(GameObjectZestSplineTo::ViaBasicSpline(
        flying, end, FLIGHT_SECONDS, curve, CURVE_MAGNITUDE, engine::EaseType::SineIn));
    flight->AddCommand(std::make_shared<GameObjectZestRotateTo>(
        flying, engine::Vector3{0.0f, 0.0f, TURN_DEGREES}, FLIGHT_SECONDS,
        engine::EaseType::SineOut, 0.0f, true, true));
    flight->AddCommand(std::make_shared<GameObjectZestScaleTo>(
        flying, engine::Vector3{ARRIVAL_SCALE, ARRIVAL_SCALE, ARRIVAL_SCALE}, FLIGHT_SECONDS,
        engine::EaseType::SineOut));
    _animationQueue.AddCommand(flight);
    engine::Ref<engine::SpriteRenderer> starRef(star);
    // Queued after the flight, so it runs on arrival. The callback comes before the hiding, so the
    // slot is punched while the star still covers it. The Ref is checked because the sprite may be
    // gone by then.
    _animationQueue.AddCommand(
        std::make_shared<SimpleCommand>([starRef, callback = std::move(callBackMethod)] {
            if (callback)
                callback();
            if (engine::SpriteRenderer* shown = starRef.Get())
                shown->SetEnabled(false);
        }));
    _animationQueue.StartProcessingCommands();
}
