/*
 * Builds the plane's own break, the effect on each item it hits, and the delay after which an item
 * breaks. All three read the target kept in _projectile, so SetRemoteObject has to run after
 * spawning, which clears it, and before they are called. The delay is worked out from constants
 * and not from the running flight, so it must stay in step with the launch wait here and the
 * durations in AirplaneProjectile.
 */
#include "presentation/AirplaneDizVisual.h"

#include "board/model/BoardItem.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "commands/core/ParallelCommand.h"
#include "commands/core/SerialCommand.h"
#include "commands/queue/WaitCommand.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "commands/tween/SpriteRendererZestColorTintTo.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/BoardItemVisualFlyToUIGoalDisplayCommand.h"
#include "presentation/CompositeWithRoom.h"

using KeloDesignPatterns::Command::CommandPtr;
using KeloDesignPatterns::Command::ParallelCommand;
using KeloDesignPatterns::Command::SerialCommand;
using KeloDesignPatterns::Command::WaitCommand;

void AirplaneDizVisual::OnSpawned(const std::shared_ptr<DeltaPool>& fromPool) {
    PowerUpDizVisual::OnSpawned(fromPool);
    // A plane from the pool may still hold the targets of its last flight.
    ClearProjectiles();
}

void AirplaneDizVisual::SetRemoteObject(int, BoardItemVisual* remoteItemVisual,
                                        BoardItemVisual* detatchedVisual) {
    _projectile.remoteTargetItemVisual.Reset(remoteItemVisual);
    _projectile.remoteTargetHiddenPowerUpVisual.Reset(detatchedVisual);
}

bool AirplaneDizVisual::IsTargetRemote(const BoardItem* target) const {
    // The visual is checked for null before the comparison, because an unset reference also reads
    // as null and would match a target without a visual.
    const BoardItemVisual* visual = target ? target->Visuals() : nullptr;
    return visual && (visual == _projectile.remoteTargetItemVisual.Get() ||
                      visual == _projectile.remoteTargetHiddenPowerUpVisual.Get());
}

const AirplaneProjectileTarget* AirplaneDizVisual::ProjectileForVisual(
    const BoardItemVisual* targetVisual) const {
    if (!targetVisual)
        return nullptr;
    return targetVisual == _projectile.remoteTargetItemVisual.Get() ||
                   targetVisual == _projectile.remoteTargetHiddenPowerUpVisual.Get()
               ? &_projectile
               : nullptr;
}

// Soil and grass are looked up through the diz in their cell, since the projectile records that
// diz's visual and not the space's. A cell without a diz gives null.
const AirplaneProjectileTarget* AirplaneDizVisual::GetProjectileForTarget(
    const BoardItem* target) const {
    if (!target)
        return nullptr;
    const BoardItemType type = target->GetBoardItemType();
    if (type == BoardItemType::SoilSpace || type == BoardItemType::GrassSpace) {
        // A spreading space breaks with the diz a projectile flew to.
        const GameBoard* board = target->OnGameBoard();
        const BoardItem* diz = board ? board->GetDiz(target->CurrentIndices()) : nullptr;
        return diz ? ProjectileForVisual(diz->Visuals()) : nullptr;
    }
    return ProjectileForVisual(target->Visuals());
}

float AirplaneDizVisual::GetBreakAnimationDelayForIAttacker(const BoardItem* target) {
    const AirplaneProjectileTarget* projectile = GetProjectileForTarget(target);
    if (!projectile)
        return 0.0f;
    // Projectile 0 lands after 1.35 seconds; one with index 2 would start 0.5 later and land at
    // 1.85.
    float delay = static_cast<float>(projectile->projectileIndex) * _DELAY_BETWEEN_PROJECTILES +
                  _DURATION_OF_PLANE_MOVE;
    // The target can be used unchecked here, as a null one never yields a projectile.
    const BoardItemVisual* visual = target->Visuals();
    // The extra covers the pause and the pop-in built by GetComboPowerUpRevealAnimation, so the
    // power-up does not break before it is fully shown.
    if (visual && visual == _projectile.remoteTargetHiddenPowerUpVisual.Get())
        delay += HIDDEN_POWER_UP_EXTRA_DELAY;
    return delay;
}

void AirplaneDizVisual::Initialize(BoardItem* onBoardItem) {
    PowerUpDizVisual::Initialize(onBoardItem);
    GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, POSE_DEGREES});
    // The body went with the rockets the last time the plane was set off.
    if (engine::SpriteRenderer* sprite = DisplaySprite())
        sprite->GetTransform()->SetLocalScale(engine::Vector3::One());
}

// An index out of range and an unset reference both give null, which GetFullRocketAnimation treats
// as a plane that cannot fly.
AirplaneProjectile* AirplaneDizVisual::RocketAt(int index) const {
    if (index < 0 || index >= static_cast<int>(rockets.size()))
        return nullptr;
    return rockets[static_cast<std::size_t>(index)].Get();
}

CommandPtr AirplaneDizVisual::GetBreakAnimation() {
    ProjectileList projectiles{};
    // Only the first `count` entries are filled and the others stay null, so an override must fill
    // from the front without gaps.
    const std::size_t count = Projectiles(projectiles);
    // A single projectile needs no parallel command around its sequence.
    if (count == 1)
        return GetFullRocketAnimation(*projectiles.front());
    auto all = MakeCompositeWithRoom<ParallelCommand>(count);
    for (std::size_t i = 0; i < count; ++i)
        all->AddCommand(GetFullRocketAnimation(*projectiles[i]));
    return all;
}

// Launch wait, hidden body, flight and reveal run strictly in this order, so the dropped power-up
// appears only after the rocket has landed.
CommandPtr AirplaneDizVisual::GetFullRocketAnimation(const AirplaneProjectileTarget& projectile) {
    auto animation = engine::MakePooled<SerialCommand>();
    BoardItemVisual* remote = projectile.remoteTargetItemVisual.Get();
    AirplaneProjectile* rocket = RocketAt(projectile.projectileIndex);
    // Without a destination or a rocket the whole object shrinks away, so the break still removes
    // the plane.
    if (!remote || !rocket) {
        animation->AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
            GetGameObject(), engine::Vector3::Zero(), REMOVAL_SHRINK_DURATION,
            engine::EaseType::SineOut));
        return animation;
    }
    // Rockets of one plane leave 0.25 seconds apart; the first waits 0 seconds.
    animation->AddCommand(engine::MakePooled<WaitCommand>(
        static_cast<float>(projectile.projectileIndex) * _DELAY_BETWEEN_PROJECTILES));
    // The plane's own body leaves with its rockets.
    engine::Ref<engine::SpriteRenderer> bodySprite(DisplaySprite());
    animation->AddAction([bodySprite] {
        if (engine::SpriteRenderer* sprite = bodySprite.Get())
            sprite->GetTransform()->SetLocalScale(engine::Vector3::Zero());
    });
    // The landing point is fixed now, when the animation is built, and does not follow a target
    // that moves later. The board item's position comes first, with the visual's own as the
    // fallback.
    const BoardItem* remoteItem = remote->OnBoardItem();
    const engine::Vector3 landing =
        remoteItem ? remoteItem->GetTransform()->Position() : remote->GetTransform()->Position();
    animation->AddCommand(
        rocket->GetRocketMoveCommand(landing, SfxAction(AudioPlayer::SFX_IDs::Airplane_Trigger)));
    // For a plain plane this adds an empty command, so no check is needed here.
    animation->AddCommand(AirplaneProjectile::GetComboPowerUpRevealAnimation(
        projectile.remoteTargetHiddenPowerUpVisual.Get()));
    return animation;
}

CommandPtr AirplaneDizVisual::GetBreakAnimationForIAttacker(const BoardItem* target) {
    // At most the sound, the hit effect's step, the pause and the flight.
    auto animation = MakeCompositeWithRoom<SerialCommand>(4);
    BoardItemVisual* visual = target ? target->Visuals() : nullptr;
    // An item without a visual gets an empty sequence, never null.
    if (!visual)
        return animation;
    if (IsTargetRemote(target))
        animation->AddAction(SfxAction(AudioPlayer::SFX_IDs::Airplane_TargetExplosion));
    AddTargetHitEffect(*target, *animation);
    engine::SpriteRenderer* sprite = visual->DisplaySprite();
    // Asked while the animation is built, and it decides how the target leaves.
    const bool countsTowardGoal = target->WillItemContributeToGoalWhenCleared();
    // An item that counts toward a goal flies to its display even if it is a power-up. Other items
    // fade, while a power-up that does not count gets neither step.
    if (sprite && !IsPowerUp(*target) && !countsTowardGoal) {
        animation->AddCommand(engine::MakePooled<SpriteRendererZestColorTintTo>(
            sprite, engine::Color{1.0f, 1.0f, 1.0f, 0.0f}, TARGET_FADE_DURATION,
            engine::EaseType::SineIn));
    } else if (countsTowardGoal) {
        animation->AddCommand(engine::MakePooled<WaitCommand>(GOAL_FLIGHT_PAUSE));
        animation->AddCommand(
            engine::MakePooled<BoardItemVisualFlyToUIGoalDisplayCommand>(OnGameBoard(), visual));
    }
    return animation;
}
