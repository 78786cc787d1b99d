/*
 * Builds the board's effects in code and registers a builder for each under the folder and name by
 * which pooled effects are looked up. Small helpers return particle settings for a kind of burst,
 * a builder adjusts them where needed, and AddBurst hangs each on the effect's root as a child
 * with its own particle system. The child's name matters: TintBurst later finds the bursts to
 * recolour by it. The registered names must match those the visuals ask for, such as
 * BlackholeDizVisual's EffectPrefabPath.
 */
#include "presentation/BoardEffectTemplates.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "presentation/DiscoballProjectile.h"
#include "presentation/PooledGameBoardEffect.h"

namespace {

using engine::Color;
using engine::ParticleSystem;
using Shape = ParticleSystem::EmissionShape;

constexpr const char* EFFECT_SPRITES = "Sprites/Board/Effects/";

// Channels are bytes from 0 to 255 but alpha is a fraction from 0 to 1; the colour is converted as
// opaque and its alpha then replaced.
Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b, float alpha = 1.0f) {
    Color color = Color::FromColor32({r, g, b, 255});
    color.a = alpha;
    return color;
}

// Keeps the hue and clears only the alpha, so a burst fades out without darkening on the way.
Color Faded(Color color) {
    color.a = 0.0f;
    return color;
}

// The sprite is a bare name inside the effects folder. The settings are copied from the caller's,
// so one set can be changed and used again for the next burst.
void AddBurst(engine::GameObject& root, const char* name, const char* sprite,
              const ParticleSystem::Settings& settings, std::uint32_t seed) {
    engine::GameObject* child = engine::GameObject::Create(name, root.GetTransform());
    auto* particles = child->AddComponent<ParticleSystem>();
    particles->SetSprite(engine::Sprite::FromTexture(std::string(EFFECT_SPRITES) + sprite));
    particles->SetSettings(settings);
    particles->SetSeed(seed);
    particles->SetSortingOrder(BoardEffectTemplates::EFFECT_SORTING_ORDER);
}

// A soft round glow that swells and fades: the moment of the break.
ParticleSystem::Settings Flash(Color color, float size, float lifetime) {
    ParticleSystem::Settings s;
    s.burstCount = 1;
    // Equal minimum and maximum leave nothing to chance: a flash looks the same each time.
    s.lifetimeMin = s.lifetimeMax = lifetime;
    s.speedMin = s.speedMax = 0.0f;
    s.sizeMin = s.sizeMax = size;
    // The glow grows as it fades: one of size 1.6 ends at 2.4. Callers that want a ring or a
    // shrinking swirl replace this ratio.
    s.endSizeRatio = 1.5f;
    s.spinMax = 0.0f;
    s.gravity = {};
    s.startColor = color;
    s.endColor = Faded(color);
    return s;
}

// Pieces thrown out and falling.
ParticleSystem::Settings Debris(int count, Color color, float speed, float gravity) {
    ParticleSystem::Settings s;
    s.burstCount = count;
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 0.9f;
    // The given speed is the upper limit; a speed of 5 throws pieces at 2.5 to 5.
    s.speedMin = speed * 0.5f;
    s.speedMax = speed;
    s.sizeMin = 0.14f;
    s.sizeMax = 0.24f;
    s.endSizeRatio = 0.5f;
    s.spinMax = 420.0f;
    // Gravity is passed as a positive strength and turned downward here.
    s.gravity = {0.0f, -gravity};
    s.startColor = color;
    s.endColor = Faded(color);
    s.shape = Shape::Circle;
    s.shapeRadius = 0.2f;
    return s;
}

// Little stars that twinkle out and vanish.
ParticleSystem::Settings Sparkles(int count, Color color) {
    ParticleSystem::Settings s;
    s.burstCount = count;
    s.lifetimeMin = 0.45f;
    s.lifetimeMax = 0.8f;
    s.speedMin = 1.2f;
    s.speedMax = 2.4f;
    s.sizeMin = 0.2f;
    s.sizeMax = 0.34f;
    // Shrinks to nothing while fading, which makes the stars seem to go out.
    s.endSizeRatio = 0.0f;
    s.spinMax = 90.0f;
    s.gravity = {};
    s.startColor = color;
    s.endColor = Faded(color);
    s.shape = Shape::Ring;
    s.shapeRadius = 0.25f;
    // Stars appear over 0.12 s instead of all at once, so the last can linger until about 0.12 +
    // 0.8 = 0.92 s.
    s.emitDuration = 0.12f;
    return s;
}

// Bits that spring up from a cell's floor: soil crumbs, grass leaves.
ParticleSystem::Settings FromTheFloor(int count, Color color, float gravity) {
    // Takes lifetimes, sizes and spin from Debris, with speeds of 0.9 to 1.8, then replaces the
    // circle by a box nearly as wide as a cell and aims upward.
    ParticleSystem::Settings s = Debris(count, color, 1.8f, gravity);
    s.shape = Shape::Box;
    s.shapeSize = {0.8f, 0.8f};
    s.direction = {0.0f, 1.0f};
    s.spreadDegrees = 120.0f;
    return s;
}

// A bomb's blast: a coloured flash, a shock wave, the swirl thrown apart and
// sparks.
void BuildBombExplosion(engine::GameObject& root, Color flash, Color wave, Color sparks, float size,
                        std::uint32_t seed) {
    // Size scales the flash, wave and swirl but not the sparks. Four seeds are used, from the
    // given one to three above it, so 81 takes up 81 to 84.
    AddBurst(root, "Flash", "Flash", Flash(flash, 2.4f * size, 0.35f), seed);
    ParticleSystem::Settings ring = Flash(wave, 0.8f * size, 0.45f);
    // The wave spreads to four times its start: 0.8 to 3.2 for a full bomb, 0.56 to 2.24 at size
    // 0.7.
    ring.endSizeRatio = 4.0f;
    AddBurst(root, "Wave", "BlastRing", ring, seed + 1);
    ParticleSystem::Settings swirl = Flash(Rgb(255, 255, 255, 0.85f), 1.1f * size, 0.4f);
    // Shrinks to a tenth, from 1.1 to 0.11 at full size, while the wave runs outward.
    swirl.endSizeRatio = 0.1f;
    swirl.spinMax = 0.0f;
    AddBurst(root, "Swirl", "Swirl", swirl, seed + 2);
    ParticleSystem::Settings thrown = Sparkles(14, sparks);
    // Faster than the usual 1.2 to 2.4, so the sparks fly out with the blast instead of twinkling
    // near its centre.
    thrown.speedMin = 3.0f;
    thrown.speedMax = 5.5f;
    AddBurst(root, "Sparkles", "Sparkle", thrown, seed + 3);
}

// A discoball's sparkle with its streak; it is shown while it waits and flies.
void BuildDiscoballProjectile(engine::GameObject& root) {
    auto* projectile = root.AddComponent<DiscoballProjectile>();
    auto* streak = root.AddComponent<engine::TrailRenderer>();
    engine::TrailRenderer::Settings trail;
    trail.time = 0.35f;
    trail.startWidth = 0.5f;
    trail.endWidth = 0.08f;
    trail.startColor = Rgb(210, 250, 255, 1.0f);
    // Reaches zero alpha at the tail, so the streak thins out and fades instead of ending in a
    // hard edge.
    trail.endColor = Rgb(255, 90, 210, 0.0f);
    trail.minVertexDistance = 0.04f;
    trail.capacity = 20;
    streak->SetSettings(trail);
    streak->SetTexturePath(std::string(EFFECT_SPRITES) + "Streak");
    streak->SetBlendMode(engine::BlendMode::Additive);
    streak->SetSortingOrder(BoardEffectTemplates::EFFECT_SORTING_ORDER);
    // Hands the streak to the projectile component, which sits on the same root.
    projectile->trail.Reset(streak);
    engine::GameObject* sparkle = engine::GameObject::Create("Sparkle", root.GetTransform());
    auto* sprite = sparkle->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::Sprite::FromTexture(std::string(EFFECT_SPRITES) + "DiscoSparkle"));
    // One above the streak, so the sparkle is drawn over its own trail.
    sprite->SetSortingOrder(BoardEffectTemplates::EFFECT_SORTING_ORDER + 1);
    // Scales the child only; the root, which also carries the streak, keeps its scale.
    sparkle->GetTransform()->SetLocalScale({0.8f, 0.8f, 1.0f});
}

// Takes a plain function pointer, so a builder lambda must not capture anything. The folder is put
// in front here; callers give the bare effect name.
void Register(const char* name, void (*build)(engine::GameObject&)) {
    engine::Resources::RegisterTemplate(
        std::string(PooledGameBoardEffect::PREFAB_PATH_FOLDER) + name, build);
}

}  // namespace

// The leading :: on the calls below is needed: inside this member the plain name would find the
// member itself, which takes no arguments.
void BoardEffectTemplates::Register() {
    // Where a rocket, beam or projectile strikes: a hot flash, a ring thrown
    // out and sparks.
    ::Register("MiscItemHit", [](engine::GameObject& root) {
        AddBurst(root, "Flash", "Flash", Flash(Rgb(255, 236, 160, 0.9f), 1.6f, 0.25f), 31);
        ParticleSystem::Settings ring = Flash(Rgb(255, 255, 255, 0.9f), 0.6f, 0.3f);
        // The ring grows from 0.6 to 0.6 x 3.2 = 1.92, past the flash's starting size.
        ring.endSizeRatio = 3.2f;
        AddBurst(root, "Ring", "HitRing", ring, 32);
        AddBurst(root, "Sparkles", "Sparkle", Sparkles(9, Rgb(255, 214, 90)), 33);
        ParticleSystem::Settings burst = Flash(Rgb(255, 250, 230, 0.95f), 0.9f, 0.18f);
        burst.endSizeRatio = 1.8f;
        AddBurst(root, "Burst", "MissileBurst", burst, 34);
    });
    ::Register("BombDizExplosion", [](engine::GameObject& root) {
        BuildBombExplosion(root, Rgb(179, 136, 255, 0.9f), Rgb(225, 190, 255, 0.95f),
                           Rgb(240, 220, 255), 1.0f, 81);
    });
    ::Register("BabyBombDizExplosion", [](engine::GameObject& root) {
        BuildBombExplosion(root, Rgb(255, 171, 64, 0.9f), Rgb(255, 224, 130, 0.95f),
                           Rgb(255, 236, 179), 0.7f, 91);
    });
    // The copy a blackhole lays over each of its targets. Drawn additively, so
    // that as it turns opaque white the target under it flares toward white.
    ::Register("SpriteRendererAddOnTop", [](engine::GameObject& root) {
        // Sits on the root because AddOverlay looks for the sprite renderer on the placed object
        // itself. Sprite, colour, layer and order are set there for each target, so the order
        // below is only a starting value.
        auto* copy = root.AddComponent<engine::SpriteRenderer>();
        copy->SetSortingOrder(EFFECT_SORTING_ORDER);
        copy->SetBlendMode(engine::BlendMode::Additive);
    });
    ::Register("DiscoballProjectile", BuildDiscoballProjectile);
    ::Register("DizBreakParticles", [](engine::GameObject& root) {
        AddBurst(root, "Flash", "Flash", Flash(Rgb(255, 255, 255, 0.7f), 1.3f, 0.2f), 11);
        // The shards are white and bear the tinted name, so their colour is left to TintBurst; the
        // flash and sparkles keep their own.
        AddBurst(root, TINTED_CHILD, "Shard", Debris(10, Color::White(), 5.0f, 6.0f), 12);
        AddBurst(root, "Sparkles", "Sparkle", Sparkles(7, Rgb(255, 250, 220)), 13);
    });
    ::Register("NestingParticles", [](engine::GameObject& root) {
        AddBurst(root, "Flash", "Flash", Flash(Rgb(255, 244, 214, 0.8f), 1.2f, 0.25f), 21);
        AddBurst(root, TINTED_CHILD, "EggShell", Debris(9, Rgb(255, 240, 205), 3.2f, 7.0f), 22);
        AddBurst(root, "Sparkles", "Sparkle", Sparkles(5, Rgb(255, 236, 170)), 23);
    });
    ::Register("SoilSpawnParticles", [](engine::GameObject& root) {
        // The crumbs have a colour of their own, but under this name TintBurst can still reach
        // them.
        AddBurst(root, TINTED_CHILD, "Crumb", FromTheFloor(10, Rgb(150, 98, 60), 6.0f), 31);
    });
    ::Register("GrassSpawnParticles", [](engine::GameObject& root) {
        AddBurst(root, TINTED_CHILD, "Leaf", FromTheFloor(10, Rgb(110, 200, 80), 2.5f), 41);
        AddBurst(root, "Sparkles", "Sparkle", Sparkles(4, Rgb(230, 255, 200)), 42);
    });
    ::Register("BlockHitParticles", [](engine::GameObject& root) {
        AddBurst(root, TINTED_CHILD, "Splinter", Debris(6, Rgb(196, 140, 92), 2.6f, 7.0f), 51);
    });
    ::Register("BlockBreakParticles", [](engine::GameObject& root) {
        AddBurst(root, "Flash", "Flash", Flash(Rgb(255, 226, 190, 0.7f), 1.3f, 0.3f), 61);
        AddBurst(root, TINTED_CHILD, "Splinter", Debris(14, Rgb(196, 140, 92), 4.0f, 8.0f), 62);
    });
    ::Register("ChainHitParticles", [](engine::GameObject& root) {
        AddBurst(root, TINTED_CHILD, "ChainLink", Debris(6, Rgb(200, 208, 222), 3.0f, 8.0f), 71);
        AddBurst(root, "Sparkles", "Sparkle", Sparkles(4, Rgb(255, 255, 255)), 72);
    });
}

// Looks at direct children only and tints each one with the right name, not just the first. An
// effect without such a child is left as it is.
void BoardEffectTemplates::TintBurst(engine::GameObject& effect, const engine::Color& color) {
    engine::Transform* root = effect.GetTransform();
    for (std::size_t i = 0; i < root->ChildCount(); ++i) {
        engine::GameObject* object = root->GetChild(i)->GetGameObject();
        if (object->Name() != TINTED_CHILD)
            continue;
        // A child with the name but no particle system is passed over.
        if (auto* particles = object->GetComponent<ParticleSystem>())
            particles->SetTint(color);
    }
}
