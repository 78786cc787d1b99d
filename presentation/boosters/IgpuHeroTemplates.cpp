/*
 * Builds the claw and laser gun heroes in code: sprites on child objects and one animation clip
 * per hero that moves them. Tracks name the child they drive, so "Claw", "Gun", "BeamRow" and
 * "BeamColumn" must read the same in AddSprite and in Track. Play then wraps the finished clip in
 * a controller with a single state and hands it to an Animator on the root. Register ties each
 * builder to its template path.
 */
#include "presentation/boosters/IgpuHeroTemplates.h"

#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/commands/ClawSquashesBoardItemCommand.h"
#include "presentation/commands/LaserGunShootsBoardItemCommand.h"
#include "presentation/commands/PooledIgpuHeroAnimation.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationTrack;
using engine::EaseType;
using engine::Vector4;

constexpr const char* SPRITES = "Sprites/Boosters/";
// Heroes draw over the board's effects.
constexpr int HERO_SORTING_ORDER = 20;
// Where the claw hangs, above its target, before it drops.
constexpr float CLAW_START_HEIGHT = 6.0f;
constexpr float CLAW_REST_HEIGHT = 0.35f;
// Beams reach past the edge of the largest board.
constexpr float BEAM_LENGTH = 24.0f;

engine::GameObject* AddSprite(engine::Transform* parent, const char* name, const char* sprite,
                              engine::Vector2 pivot = {0.5f, 0.5f}) {
    engine::GameObject* child = engine::GameObject::Create(name, parent);
    auto* renderer = child->AddComponent<engine::SpriteRenderer>();
    engine::Sprite picture = engine::Sprite::FromTexture(std::string(SPRITES) + sprite);
    picture.pivot = pivot;
    renderer->SetSprite(picture);
    renderer->SetSortingOrder(HERO_SORTING_ORDER);
    return child;
}

AnimationTrack Track(std::string path, AnimatedProperty property,
                     std::initializer_list<engine::ClipKeyframe> keys) {
    return AnimationTrack{std::move(path), property, keys};
}

// Keyframes of every property share this four-part value: positions, scales and angles fill x, y
// and z, while the alpha tracks carry their value in x.
Vector4 At(float x, float y, float z = 0.0f) {
    return {x, y, z, 0.0f};
}

// The clip is const from here on, so its tracks and events have to be added before this call.
void Play(engine::GameObject& root, const char* state, std::shared_ptr<const AnimationClip> clip) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState(state, std::move(clip));
    root.AddComponent<engine::Animator>()->SetController(std::move(controller));
}

void BuildClaw(engine::GameObject& root) {
    engine::GameObject* claw = AddSprite(root.GetTransform(), "Claw", "Claw");
    // As a child of the claw, the cable follows its drop and its squash without tracks of its own.
    // The pivot at its lower end makes it extend upwards from the claw.
    AddSprite(claw->GetTransform(), "Cable", "ClawCable", {0.5f, 0.0f})
        ->GetTransform()
        ->SetLocalPosition({0.0f, 0.5f, 0.001f});
    const float squash = IgpuHeroTemplates::CLAW_SQUASH_TIME;
    const float length = IgpuHeroTemplates::CLAW_LENGTH;
    auto clip = std::make_shared<AnimationClip>(IgpuHeroTemplates::CLAW_STATE, length);
    // With a squash at 0.7 s and a length of 1.7 s, the claw falls from 6 to 0.35 by 0.6 s,
    // presses down to 0.15 at 0.7 s, holds until 1.15 s and is back at 6 at 1.7 s.
    clip->AddTrack(Track("Claw", AnimatedProperty::LocalPosition,
                         {{0.0f, At(0.0f, CLAW_START_HEIGHT), EaseType::QuadIn},
                          {squash - 0.1f, At(0.0f, CLAW_REST_HEIGHT), EaseType::QuadOut},
                          {squash, At(0.0f, CLAW_REST_HEIGHT - 0.2f), EaseType::Linear},
                          {length - 0.55f, At(0.0f, CLAW_REST_HEIGHT - 0.2f), EaseType::QuadIn},
                          {length, At(0.0f, CLAW_START_HEIGHT)}}));
    // Flattened as it lands on the diz, then springing back.
    clip->AddTrack(Track("Claw", AnimatedProperty::LocalScale,
                         {{squash - 0.1f, At(1.0f, 1.0f, 1.0f), EaseType::QuadOut},
                          {squash, At(1.3f, 0.65f, 1.0f), EaseType::BackOut},
                          {squash + 0.2f, At(1.0f, 1.0f, 1.0f)}}));
    // ClawSquashesBoardItemCommand waits for its own DELAY_BEFORE_SQUASH, also 0.7 s, before it
    // plays the turn, so the two values must be changed together.
    clip->AddEvent(squash, "Squash");
    Play(root, IgpuHeroTemplates::CLAW_STATE, std::move(clip));
}

void BuildLaserGun(engine::GameObject& root) {
    AddSprite(root.GetTransform(), "BeamRow", "LaserBeam");
    engine::GameObject* column = AddSprite(root.GetTransform(), "BeamColumn", "LaserBeam");
    // Turned by 90 degrees, the column's local x runs vertically, so stretching x lengthens it
    // just as it does the row.
    column->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    engine::GameObject* gun = AddSprite(root.GetTransform(), "Gun", "LaserGun");
    // The gun and the beams share one sorting order; the small negative z puts the gun in front.
    gun->GetTransform()->SetLocalPosition({0.0f, 0.0f, -0.01f});
    const float length = IgpuHeroTemplates::LASER_GUN_LENGTH;
    auto clip = std::make_shared<AnimationClip>(IgpuHeroTemplates::LASER_GUN_STATE, length);
    // Full size at 0.3 s, held until 2.06 s, then shrunk to nothing at 2.46 s. The last two keys
    // move with LASER_GUN_LENGTH, whereas the beams' times below are fixed.
    clip->AddTrack(Track("Gun", AnimatedProperty::LocalScale,
                         {{0.0f, At(0.2f, 0.2f, 1.0f), EaseType::BackOut},
                          {0.3f, At(1.0f, 1.0f, 1.0f), EaseType::Linear},
                          {length - 0.4f, At(1.0f, 1.0f, 1.0f), EaseType::BackIn},
                          {length, At(0.0f, 0.0f, 1.0f)}}));
    // A recoil turn as it fires.
    clip->AddTrack(Track("Gun", AnimatedProperty::LocalEulerAngles,
                         {{0.0f, At(0.0f, 0.0f, 0.0f), EaseType::QuadOut},
                          {0.15f, At(0.0f, 0.0f, 12.0f), EaseType::QuadInOut},
                          {0.5f, At(0.0f, 0.0f, 0.0f)}}));
    for (const char* beam : {"BeamRow", "BeamColumn"}) {
        // The centred pivot makes a beam grow both ways, to 12 units on each side of the gun
        // within 0.3 s. From 1.6 to 1.9 s it keeps its length and thins to zero height.
        clip->AddTrack(Track(beam, AnimatedProperty::LocalScale,
                             {{0.0f, At(0.0f, 1.0f, 1.0f), EaseType::QuadOut},
                              {0.3f, At(BEAM_LENGTH, 1.0f, 1.0f), EaseType::Linear},
                              {1.6f, At(BEAM_LENGTH, 1.0f, 1.0f), EaseType::QuadIn},
                              {1.9f, At(BEAM_LENGTH, 0.0f, 1.0f)}}));
        // The fade covers the same 1.6 to 1.9 s as the thinning, so the two end together.
        clip->AddTrack(Track(beam, AnimatedProperty::Alpha,
                             {{0.0f, At(1.0f, 0.0f)},
                              {1.6f, At(1.0f, 0.0f), EaseType::Linear},
                              {1.9f, At(0.0f, 0.0f)}}));
    }
    clip->AddEvent(IgpuHeroTemplates::LASER_GUN_FIRE_TIME, "Fire");
    Play(root, IgpuHeroTemplates::LASER_GUN_STATE, std::move(clip));
}

}  // namespace

void IgpuHeroTemplates::Register() {
    // The names come from the commands, which pass the same constants to their base class, so a
    // renamed prefab stays in step.
    const std::string folder = PooledIgpuHeroAnimation::_PREFAB_FOLDER_PATH;
    engine::Resources::RegisterTemplate(folder + ClawSquashesBoardItemCommand::_PREFAB_NAME,
                                        BuildClaw);
    engine::Resources::RegisterTemplate(folder + LaserGunShootsBoardItemCommand::_PREFAB_NAME,
                                        BuildLaserGun);
}
