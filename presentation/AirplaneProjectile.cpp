/*
 * Flies the rocket with tweens that run side by side, and turns its height into something visible
 * after each frame's updates. The tweens move only the rocket itself and the depth of its height
 * child; LateUpdate reads that depth and derives the body's size and lift and the shadow from it.
 * Enabling the object resets all of this, and the launch action in the move command switches the
 * flight parts on.
 */
#include "presentation/AirplaneProjectile.h"

#include <algorithm>
#include <memory>

#include "commands/core/EmptyCommand.h"
#include "commands/core/ParallelCommand.h"
#include "commands/core/SerialCommand.h"
#include "commands/motion/RotateViaMovement2D.h"
#include "commands/queue/WaitCommand.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/BoardItemVisual.h"

using KeloDesignPatterns::Command::CommandPtr;
using KeloDesignPatterns::Command::ParallelCommand;
using KeloDesignPatterns::Command::SerialCommand;
using KeloDesignPatterns::Command::WaitCommand;

namespace {
// A combo rocket's power-up pops in this long after the landing.
constexpr float COMBO_REVEAL_PAUSE = 0.1f;
// The shadow at the top of the rise: this much of its size and alpha is left.
constexpr float SHADOW_AT_TOP = 0.45f;
}  // namespace

// Bends one end of the arc and leaves the other axis zero. A target to the left bends the start to
// the right; one to the right and below bends the end upward. The rest bend the end downward,
// including a target straight above or below, where dx is 0.
GameObjectZestSplineTo::CurveAxes AirplaneProjectile::ArcAxesFor(float dx, float dy) {
    const engine::Vector3 none = engine::Vector3::Zero();
    if (dx < 0.0f)
        return {engine::Vector3::Right(), none};
    if (dx > 0.0f && dy < 0.0f)
        return {none, engine::Vector3::Up()};
    return {none, engine::Vector3::Down()};
}

// A finished flight leaves the rocket at zero scale on its target, so it is put back each time it
// is enabled.
void AirplaneProjectile::OnEnable() {
    ResetStatesAndTransforms();
}

RotateViaMovement2D* AirplaneProjectile::Rotator() {
    // Looked up on first use and then kept; while there is no such component, each call looks
    // again.
    if (!_rotator_.Get())
        _rotator_.Reset(GetGameObject()->GetComponent<RotateViaMovement2D>());
    return _rotator_.Get();
}

void AirplaneProjectile::ResetStatesAndTransforms() {
    // At rest the plane's own body stands for the rocket.
    ShowInFlight(false);
    if (RotateViaMovement2D* rotator = Rotator())
        rotator->isRotationEnabled = false;
    engine::Transform* transform = GetTransform();
    transform->SetLocalScale(engine::Vector3::One());
    transform->SetLocalPosition(REST_POSITION);
    transform->SetLocalRotation(engine::Quaternion::Identity());
    if (engine::GameObject* height = zHeightControl.Get())
        height->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    // Called directly so that body and shadow match the zero height at once, without waiting for
    // the next frame.
    LateUpdate();
}

void AirplaneProjectile::EnableRotator() {
    if (RotateViaMovement2D* rotator = Rotator())
        rotator->isRotationEnabled = true;
    ShowInFlight(true);
}

// Parts the template leaves unset are skipped.
void AirplaneProjectile::ShowInFlight(bool shown) {
    for (engine::GameObject* part : {trailRendererObject.Get(), body.Get(), shadow.Get()})
        if (part)
            part->SetActive(shown);
}

bool AirplaneProjectile::IsTrailActive() const {
    const engine::GameObject* trail = trailRendererObject.Get();
    return trail && trail->ActiveSelf();
}

bool AirplaneProjectile::IsRotatorEnabled() const {
    // Looks the component up itself, as a const method cannot fill the reference that Rotator()
    // keeps.
    const auto* rotator = GetGameObject()->GetComponent<RotateViaMovement2D>();
    return rotator && rotator->isRotationEnabled;
}

float AirplaneProjectile::Height() const {
    const engine::GameObject* height = zHeightControl.Get();
    // Toward the viewer is negative depth.
    return height ? std::max(0.0f, -height->GetTransform()->LocalPosition().z) : 0.0f;
}

void AirplaneProjectile::LateUpdate() {
    const float height = Height();
    if (engine::GameObject* drawn = body.Get()) {
        // At the full height of 2.5 the body is drawn at 1.4 times its size and lifted by 0.3.
        const float size = 1.0f + SIZE_PER_HEIGHT * height;
        drawn->GetTransform()->SetLocalScale({size, size, 1.0f});
        drawn->GetTransform()->SetLocalPosition({0.0f, LIFT_PER_HEIGHT * height, 0.0f});
    }
    if (engine::GameObject* ground = shadow.Get()) {
        // Falls from 1 on the ground to 0.45 at the top; halfway up, at 1.25, it is 0.725. The min
        // keeps greater heights from going lower.
        const float share = 1.0f - (1.0f - SHADOW_AT_TOP) * std::min(1.0f, height / RISE_HEIGHT);
        ground->GetTransform()->SetLocalScale({share, share, 1.0f});
        if (auto* sprite = ground->GetComponent<engine::SpriteRenderer>()) {
            engine::Color color = sprite->GetColor();
            // Replaces the alpha outright, so the shadow is fully opaque at rest whatever alpha it
            // was given before.
            color.a = share;
            sprite->SetColor(color);
        }
    }
}

// The tweens all start together and are spaced by their own delays, and rise and fall, arc and
// shrink each end at 1.35 seconds. AirplaneDizVisual counts on that total for its break delays, so
// change these durations together.
CommandPtr AirplaneProjectile::GetRocketMoveCommand(
    const engine::Vector3& worldEnd, KeloDesignPatterns::Command::SharedAction launchSound) {
    auto move = engine::MakePooled<ParallelCommand>();
    if (launchSound)
        move->AddAction(std::move(launchSound));
    engine::Ref<AirplaneProjectile> self(this);
    move->AddAction([self] {
        if (AirplaneProjectile* rocket = self.Get())
            rocket->EnableRotator();
    });
    // Without a height child the rocket still flies its arc, only flat.
    if (engine::GameObject* height = zHeightControl.Get()) {
        move->AddCommand(engine::MakePooled<GameObjectZestMoveTo>(
            height, engine::Vector3{0.0f, 0.0f, -RISE_HEIGHT}, RISE_DURATION,
            engine::EaseType::SineInOut, 0.0f, true));
        // The fall waits out the rise and the pause, 0.7425 seconds, so the two tweens never move
        // the child at the same time.
        move->AddCommand(engine::MakePooled<GameObjectZestMoveTo>(
            height, engine::Vector3::Zero(), RISE_DURATION, engine::EaseType::SineInOut,
            RISE_DURATION + PAUSE_AT_TOP, true));
    }
    // Read when the command is built, so the rocket must already be where it will take off.
    const engine::Vector3 start = GetTransform()->Position();
    const auto [startAxis, endAxis] = ArcAxesFor(worldEnd.x - start.x, worldEnd.y - start.y);
    move->AddCommand(engine::MakePooled<GameObjectZestSplineTo>(
        GetGameObject(), engine::Vector3{worldEnd.x, worldEnd.y, start.z}, FLIGHT_DURATION,
        startAxis, endAxis, ARC_MAGNITUDE, engine::EaseType::SineInOut));
    // Starts at 1.25 and lasts 0.1, so the rocket vanishes just as the arc ends.
    move->AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
        GetGameObject(), engine::Vector3::Zero(), SHRINK_DURATION, engine::EaseType::SineIn,
        SHRINK_DELAY));
    return move;
}

CommandPtr AirplaneProjectile::GetComboPowerUpRevealAnimation(BoardItemVisual* hiddenPowerUp) {
    // An empty command and not null, so that callers can add the result to a sequence unchecked.
    if (!hiddenPowerUp)
        return engine::MakePooled<KeloDesignPatterns::Command::EmptyCommand>();
    auto reveal = engine::MakePooled<SerialCommand>();
    reveal->AddCommand(engine::MakePooled<WaitCommand>(COMBO_REVEAL_PAUSE));
    reveal->AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
        hiddenPowerUp->GetGameObject(), engine::Vector3::One(),
        BoardItemVisual::REMOVAL_SHRINK_DURATION, engine::EaseType::QRBBounceOut));
    return reveal;
}
