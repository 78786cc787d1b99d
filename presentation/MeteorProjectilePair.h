#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "commands/core/Command.h"
#include "commands/core/SharedAction.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class SpriteAnimator;
class SpriteRenderer;
}  // namespace engine

// Two projectiles of a meteor that sit on the diz pointing away from each
// other along one line and, when the meteor goes off, wind up and shoot
// outward along it, shrinking away on the way. Each projectile carries a
// sprite animator whose "isAttacking" flag switches it from its resting flame
// to its blast. The horizontal and vertical pairs differ only in where their
// projectiles rest, wind up and fly to.
//
// The pair puts its projectiles back in their resting places (and out of their
// attack) whenever its object is enabled, so a pooled meteor always shows
// them fresh.
class MeteorProjectilePair : public engine::Behaviour {
public:
    // Where one projectile rests (local to the pair), how it is turned there
    // (when the pair sets its turn; else the template's turn stays), where it
    // winds up to and which way it flies.
    struct EndLayout {
        engine::Vector3 restPosition;
        engine::Vector3 restScale;
        bool setsRotation = false;
        float restZDegrees = 0.0f;
        engine::Vector3 windUpPosition;
        engine::Vector3 outward;
    };

    static constexpr const char* ATTACKING_PARAMETER = "isAttacking";
    // World units a projectile flies from the pair.
    static constexpr float PROJECTILE_DISTANCE = 10.0f;
    static constexpr float WIND_UP_DURATION = 0.2f;
    static constexpr float FLIGHT_DURATION = 0.9f;
    static constexpr float SHRINK_DURATION = 0.2f;
    static constexpr float REST_SCALE = 0.6f;
    static constexpr float TINT_DURATION = 0.15f;
    static constexpr float DIMMED_ALPHA = 0.25f;

    // The attack, `triggerSound` first: wind-up, flight and shrink of both
    // projectiles, in parallel.
    KeloDesignPatterns::Command::CommandPtr GetProjectileAnimation(
        KeloDesignPatterns::Command::SharedAction triggerSound);
    // Fade both projectiles to the dimmed alpha, or back to white.
    void Dim();
    void UnDim();
    // Both animators out of their attack, both projectiles at rest.
    void ResetTransforms();

    // True while either projectile's animator is set attacking.
    bool IsAttacking() const;
    engine::GameObject* ProjectileAt(std::size_t end) const;
    // Where projectile `end` flies to: the pair's world position moved
    // PROJECTILE_DISTANCE along that projectile's side.
    engine::Vector3 TargetLocationFor(std::size_t end) const;

protected:
    virtual const EndLayout& Layout(std::size_t end) const = 0;
    // When the shrink starts, from the start of the attack.
    virtual float ShrinkDelay() const = 0;

    // Template wiring of one end: the projectile object, which carries the
    // sprite animator and its sprite renderer.
    void SetProjectile(std::size_t end, engine::GameObject* projectile);

    void OnEnable() override;

private:
    struct End {
        engine::Ref<engine::GameObject> projectile;
        engine::Ref<engine::SpriteAnimator> animator;
        engine::Ref<engine::SpriteRenderer> sprite_;
    };

    engine::SpriteRenderer* SpriteOf(End& end);
    void TintTo(const engine::Color& color);
    void SetAttacking(bool attacking);

    std::array<End, 2> _ends;
};
