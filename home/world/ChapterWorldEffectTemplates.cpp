/*
 * Registers a builder for the flash reveal's effect object, so that it can be created by path like
 * any other resource. Register ties the path to a function that fills an empty root, and
 * SpriteSparkles supplies the particle settings it uses.
 */
#include "home/world/ChapterWorldEffectTemplates.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "home/world/PooledChapterWorldEffect.h"
#include "home/world/WorldStageArtFlashReveal.h"

namespace {

constexpr const char* SPARKLE_SPRITE = "Sprites/Board/Effects/Sparkle";
// The sparkles keep to their own burst, whatever else the home screen draws.
constexpr std::uint32_t SPARKLE_SEED = 61;

// One burst of 14 particles from a unit box. The colour's alpha runs from 1 to 0, so the sparkles
// fade out instead of vanishing abruptly.
engine::ParticleSystem::Settings SpriteSparkles() {
    engine::ParticleSystem::Settings s;
    s.burstCount = 14;
    s.lifetimeMin = 0.45f;
    s.lifetimeMax = 0.9f;
    s.speedMin = 0.4f;
    s.speedMax = 1.4f;
    s.sizeMin = 0.18f;
    s.sizeMax = 0.36f;
    s.gravity = {0.0f, 0.6f};
    s.startColor = {1.0f, 0.97f, 0.8f, 1.0f};
    s.endColor = {1.0f, 0.9f, 0.5f, 0.0f};
    s.shape = engine::ParticleSystem::EmissionShape::Box;
    s.shapeSize = {1.0f, 1.0f};
    s.emitDuration = 0.2f;
    return s;
}

}  // namespace

void ChapterWorldEffectTemplates::Register() {
    // Must match the key PooledChapterWorldEffect::PoolKey builds from the same folder and name,
    // or the pool would not find the template.
    const std::string path = std::string(PooledChapterWorldEffect::PREFAB_PATH_FOLDER) +
                             WorldStageArtFlashReveal::EFFECT_NAME;
    engine::Resources::RegisterTemplate(path, [](engine::GameObject& root) {
        // No sprite is set here; the template leaves the renderer blank.
        root.AddComponent<engine::SpriteRenderer>();
        engine::GameObject* child = engine::GameObject::Create("Sparkles", root.GetTransform());
        auto* particles = child->AddComponent<engine::ParticleSystem>();
        particles->SetSprite(engine::Sprite::FromTexture(SPARKLE_SPRITE));
        particles->SetSettings(SpriteSparkles());
        particles->SetSeed(SPARKLE_SEED);
    });
}
