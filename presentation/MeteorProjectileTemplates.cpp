/*
 * Builds the two projectile pairs of a meteor under its root and hands them to the visual. Each
 * pair's object is made and hidden first, then its projectiles are created as children, wired in
 * and put at rest. The animator flag declared here is the same one the pair sets during an attack,
 * so both sides must keep using the one constant.
 */
#include "presentation/MeteorProjectileTemplates.h"

#include <string>

#include "engine/animation/SpriteAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/MeteorDizVisual.h"

namespace {

constexpr const char* SPRITES = "Sprites/Board/PowerUps/MeteorProjectile";

// The path is a plain join of prefix, state and index: Frame("Attack", 0) gives
// "Sprites/Board/PowerUps/MeteorProjectileAttack0".
engine::Sprite Frame(const char* state, int index) {
    return engine::Sprite::FromTexture(std::string(SPRITES) + state + std::to_string(index));
}

// A projectile is drawn pointing up; the pairs turn and mirror it to its side.
engine::GameObject* AddProjectile(engine::Transform* pair, const char* name, float zDegrees) {
    engine::GameObject* projectile = engine::GameObject::Create(name, pair);
    projectile->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, zDegrees});
    auto* sprite = projectile->AddComponent<engine::SpriteRenderer>();
    sprite->SetSortingOrder(MeteorProjectileTemplates::PROJECTILE_SORTING_ORDER);
    auto* animator = projectile->AddComponent<engine::SpriteAnimator>();
    animator->AddBool(MeteorProjectilePair::ATTACKING_PARAMETER);
    animator->AddState({MeteorProjectileTemplates::ATTACK_STATE,
                        {Frame("Attack", 0), Frame("Attack", 1)},
                        MeteorProjectileTemplates::ATTACK_FRAMES_PER_SECOND,
                        true,
                        {{MeteorProjectilePair::ATTACKING_PARAMETER, true}}});
    // Has no condition of its own, unlike the attack state, which asks for the flag to be true.
    animator->AddState({MeteorProjectileTemplates::IDLE_STATE,
                        {Frame("Idle", 0), Frame("Idle", 1)},
                        MeteorProjectileTemplates::IDLE_FRAMES_PER_SECOND,
                        true,
                        {}});
    return projectile;
}

template <typename TPair>
TPair* AddPair(engine::GameObject& root, const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name, root.GetTransform());
    auto* pair = object->AddComponent<TPair>();
    // The pair has no projectiles yet at this point. They are wired while it is hidden, and
    // enabling it later resets them again.
    object->SetActive(false);
    return pair;
}

}  // namespace

void MeteorProjectileTemplates::AddPairs(engine::GameObject& meteorRoot, MeteorDizVisual& visual) {
    auto* horizontal = AddPair<MeteorProjectileHorizontal>(meteorRoot, "HorizontalProjectiles");
    engine::Transform* row = horizontal->GetTransform();
    // The left one is turned by its pair when it rests; the right one points right.
    horizontal->SetProjectiles(AddProjectile(row, "Left", 0.0f),
                               AddProjectile(row, "Right", -90.0f));
    // Applies the layouts' positions, scales and turns. The left projectile, made at 0 degrees, is
    // flipped to point down by its negative y scale and then turned by -90 degrees, which makes it
    // point left.
    horizontal->ResetTransforms();
    visual.horizontalProjectiles.Reset(horizontal);

    auto* vertical = AddPair<MeteorProjectileVertical>(meteorRoot, "VerticalProjectiles");
    engine::Transform* column = vertical->GetTransform();
    vertical->SetProjectiles(AddProjectile(column, "Top", 0.0f),
                             AddProjectile(column, "Bottom", 0.0f));
    // No turn is set for this pair, so the bottom projectile points down purely through its
    // negative y scale.
    vertical->ResetTransforms();
    visual.verticalProjectiles.Reset(vertical);
}
