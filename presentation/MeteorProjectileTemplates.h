#pragma once

class MeteorDizVisual;

namespace engine {
class GameObject;
}  // namespace engine

// The projectile pairs of a meteor's template: under the meteor's root a
// horizontal and a vertical pair (both hidden until the meteor is told its
// direction), each with two flaming projectiles whose sprite animators rest
// on a gentle flicker and blaze while "isAttacking".
class MeteorProjectileTemplates {
public:
    // Projectiles pass over every item on the board and its effects.
    static constexpr int PROJECTILE_SORTING_ORDER = 8;
    static constexpr float IDLE_FRAMES_PER_SECOND = 6.0f;
    static constexpr float ATTACK_FRAMES_PER_SECOND = 16.0f;
    static constexpr const char* IDLE_STATE = "Idle";
    static constexpr const char* ATTACK_STATE = "Attack";

    static void AddPairs(engine::GameObject& meteorRoot, MeteorDizVisual& visual);
};
