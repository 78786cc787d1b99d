/*
 * Drives two projectiles through one shared array of ends, each holding the object and the
 * components looked up on it. Where an end rests, winds up and flies comes from the subclass
 * through Layout and ShrinkDelay, so the code here treats both ends alike and skips an end that
 * has no projectile. The attack is only built here as a command and changes nothing until it is
 * executed. It leaves the projectiles far out at zero scale, and ResetTransforms, which also runs
 * on enable, brings them back.
 */
#include "presentation/MeteorProjectilePair.h"

#include <memory>

#include "commands/core/ParallelCommand.h"
#include "commands/core/SerialCommand.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "commands/tween/SpriteRendererZestColorTintTo.h"
#include "engine/animation/SpriteAnimator.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/CompositeWithRoom.h"

using KeloDesignPatterns::Command::CommandPtr;
using KeloDesignPatterns::Command::ParallelCommand;
using KeloDesignPatterns::Command::SerialCommand;

// An index past the last end throws here, while ProjectileAt answers null for it. The cached
// sprite renderer is cleared so that SpriteOf looks it up again on the new object.
void MeteorProjectilePair::SetProjectile(std::size_t end, engine::GameObject* projectile) {
    End& wired = _ends.at(end);
    wired.projectile.Reset(projectile);
    wired.animator.Reset(projectile ? projectile->GetComponent<engine::SpriteAnimator>() : nullptr);
    wired.sprite_.Reset(nullptr);
}

engine::GameObject* MeteorProjectilePair::ProjectileAt(std::size_t end) const {
    return end < _ends.size() ? _ends[end].projectile.Get() : nullptr;
}

engine::SpriteRenderer* MeteorProjectilePair::SpriteOf(End& end) {
    if (!end.sprite_.Get()) {
        if (engine::GameObject* projectile = end.projectile.Get())
            end.sprite_.Reset(projectile->GetComponent<engine::SpriteRenderer>());
    }
    return end.sprite_.Get();
}

// Taken from the pair's position at the time of the call, so an attack built before the pair moves
// still flies to the old target.
engine::Vector3 MeteorProjectilePair::TargetLocationFor(std::size_t end) const {
    return GetTransform()->Position() + Layout(end).outward * PROJECTILE_DISTANCE;
}

void MeteorProjectilePair::OnEnable() {
    ResetTransforms();
}

void MeteorProjectilePair::SetAttacking(bool attacking) {
    for (End& end : _ends) {
        if (engine::SpriteAnimator* animator = end.animator.Get())
            animator->SetBool(ATTACKING_PARAMETER, attacking);
    }
}

// Reads the flag back from the animators, so the pair keeps no attack state of its own that could
// drift from them.
bool MeteorProjectilePair::IsAttacking() const {
    for (const End& end : _ends) {
        const engine::SpriteAnimator* animator = end.animator.Get();
        if (animator && animator->GetBool(ATTACKING_PARAMETER))
            return true;
    }
    return false;
}

void MeteorProjectilePair::ResetTransforms() {
    SetAttacking(false);
    for (std::size_t i = 0; i < _ends.size(); ++i) {
        engine::GameObject* projectile = _ends[i].projectile.Get();
        if (!projectile)
            continue;
        const EndLayout& layout = Layout(i);
        engine::Transform* transform = projectile->GetTransform();
        transform->SetLocalPosition(layout.restPosition);
        // Needed after an attack, which shrinks the projectile to zero and would leave it
        // invisible.
        transform->SetLocalScale(layout.restScale);
        if (layout.setsRotation)
            transform->SetLocalEulerAngles({0.0f, 0.0f, layout.restZDegrees});
    }
}

CommandPtr MeteorProjectilePair::GetProjectileAnimation(
    KeloDesignPatterns::Command::SharedAction triggerSound) {
    // The sound, the attacking flag, and a flight and a shrink per end.
    auto attack = MakeCompositeWithRoom<ParallelCommand>(2 + 2 * _ends.size());
    if (triggerSound)
        attack->AddAction(std::move(triggerSound));
    // The command can outlive the pair, so the action holds a Ref and does nothing once the pair
    // is gone.
    engine::Ref<MeteorProjectilePair> self(this);
    attack->AddAction([self] {
        if (MeteorProjectilePair* pair = self.Get())
            pair->SetAttacking(true);
    });
    for (std::size_t i = 0; i < _ends.size(); ++i) {
        engine::GameObject* projectile = _ends[i].projectile.Get();
        if (!projectile)
            continue;
        const EndLayout& layout = Layout(i);
        // The two moves run one after the other: first a short pull inward, for example from x
        // 0.235 to 0.2 on the right, then the flight to a world position.
        auto flight = MakeCompositeWithRoom<SerialCommand>(2);
        flight->AddCommand(engine::MakePooled<GameObjectZestMoveTo>(
            projectile, layout.windUpPosition, WIND_UP_DURATION, engine::EaseType::BackOut, 0.0f,
            true));
        flight->AddCommand(engine::MakePooled<GameObjectZestMoveTo>(
            projectile, TargetLocationFor(i), FLIGHT_DURATION, engine::EaseType::Linear));
        attack->AddCommand(flight);
        // Runs beside the flight, which ends at 0.2 + 0.9 = 1.1 seconds. With a delay of 0.6 the
        // projectile is gone at 0.8, before it arrives.
        attack->AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
            projectile, engine::Vector3::Zero(), SHRINK_DURATION, engine::EaseType::SineIn,
            ShrinkDelay()));
    }
    return attack;
}

void MeteorProjectilePair::TintTo(const engine::Color& color) {
    for (End& end : _ends) {
        if (engine::SpriteRenderer* sprite = SpriteOf(end))
            engine::MakePooled<SpriteRendererZestColorTintTo>(sprite, color, TINT_DURATION,
                                                              engine::EaseType::SineIn)
                ->Execute();
    }
}

void MeteorProjectilePair::Dim() {
    TintTo({1.0f, 1.0f, 1.0f, DIMMED_ALPHA});
}

void MeteorProjectilePair::UnDim() {
    TintTo(engine::Color::White());
}
