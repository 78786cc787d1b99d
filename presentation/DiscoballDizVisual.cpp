/*
 * Times and builds everything seen when a discoball goes off. Target visuals are recorded by cell
 * first; GetBreakAnimation then turns the records into sparkle flights that run beside the swell
 * and fade. Sparkles and target breaks both take their times from GetDelayDataForIndices, which
 * gives a cell one slot and remembers it, so the two sides agree whichever asks first. Records,
 * slots and the random generator belong to one attack, and OnSpawned resets them when the visual
 * is reused.
 */
#include "presentation/DiscoballDizVisual.h"

#include "board/model/BoardItem.h"
#include "commands/core/ParallelCommand.h"
#include "commands/core/SerialCommand.h"
#include "commands/queue/WaitCommand.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "commands/tween/SpriteRendererZestColorTintTo.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/BoardItemVisualFlyToUIGoalDisplayCommand.h"
#include "presentation/ClassicDizVisual.h"
#include "presentation/DiscoballProjectile.h"
#include "presentation/PooledGameBoardEffect.h"

using KeloDesignPatterns::Command::CommandPtr;
using KeloDesignPatterns::Command::ParallelCommand;
using KeloDesignPatterns::Command::SerialCommand;
using KeloDesignPatterns::Command::WaitCommand;

namespace {
const engine::Color CLEAR_WHITE{1.0f, 1.0f, 1.0f, 0.0f};
}  // namespace

// Reseeding restarts the pick sequence, so curves and sounds of a reused visual do not depend on
// its earlier attacks.
void DiscoballDizVisual::OnSpawned(const std::shared_ptr<DeltaPool>& fromPool) {
    PowerUpDizVisual::OnSpawned(fromPool);
    _delayIndex = 0;
    _cachedDelaysForIndices.clear();
    cachedClassicVisualTargetsForProjectiles.clear();
    GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    _effectRandom.seed(EFFECT_SEED);
}

DiscoProjectileDelayData DiscoballDizVisual::GetDelayDataForIndices(IntVector2 indices) {
    if (auto found = _cachedDelaysForIndices.find(indices); found != _cachedDelaysForIndices.end())
        return found->second;
    // Counted up before use, so the first cell gets slot 1: its sparkle leaves at 0.08 + 0.2 =
    // 0.28 s and lands at 0.98 s; the second leaves at 0.36 s.
    ++_delayIndex;
    DiscoProjectileDelayData data;
    data.projectileDelay =
        static_cast<float>(_delayIndex) * _DELAY_BETWEEN_ITEM_HITS + _DELAY_BEFORE_PROJECTILES;
    // This travel time has to equal DiscoballProjectile::FLIGHT_DURATION, also 0.7 s, or targets
    // break before or after their sparkle lands.
    data.visualDelay = data.projectileDelay + _DURATION_OF_PROJECTILE_MOVE;
    _cachedDelaysForIndices.emplace(indices, data);
    return data;
}

// Asking about a new cell takes the next slot, so the order of calls shapes the order of breaks. A
// null target takes none.
float DiscoballDizVisual::GetBreakAnimationDelayForIAttacker(const BoardItem* target) {
    return target ? GetDelayDataForIndices(target->CurrentIndices()).visualDelay : 0.0f;
}

bool DiscoballDizVisual::AddClassicVisualTargetForProjectile(IntVector2 indices,
                                                             ClassicDizVisual* visual) {
    // Thrown in the middle of a turn this would leave the board half resolved:
    // the first record stands and the turn goes on.
    if (!cachedClassicVisualTargetsForProjectiles.emplace(indices, visual).second) {
        engine::Log::Error(DUPLICATE_TARGET_MESSAGE + indices.ToString() + ".");
        return false;
    }
    return true;
}

CommandPtr DiscoballDizVisual::GetBreakAnimation() {
    auto animation = engine::MakePooled<ParallelCommand>();
    animation->AddAction(SfxAction(AudioPlayer::SFX_IDs::Discoball_Trigger));
    const float grown = GROWN_SCALE;
    animation->AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
        GetGameObject(), engine::Vector3{grown, grown, grown}, GROW_DURATION,
        engine::EaseType::SineOut));
    // The fade starts at 0.65 s and lasts 0.35 s, so it ends together with the 1 s swell.
    if (engine::SpriteRenderer* sprite = DisplaySprite())
        animation->AddCommand(engine::MakePooled<SpriteRendererZestColorTintTo>(
            sprite, CLEAR_WHITE, FADE_DURATION, engine::EaseType::SineIn, false, FADE_DELAY));
    // The map has no defined order, so cells without a slot yet get theirs in whatever order it
    // yields.
    for (const auto& [indices, target] : cachedClassicVisualTargetsForProjectiles) {
        ClassicDizVisual* visual = target.Get();
        if (!visual)
            continue;
        // The result is dropped on purpose: the call claims the cell's slot even if no sparkle can
        // be placed and GetProjectileAnimation returns early.
        GetDelayDataForIndices(indices);
        if (CommandPtr projectile = GetProjectileAnimation(indices, *visual))
            animation->AddCommand(projectile);
    }
    return animation;
}

CommandPtr DiscoballDizVisual::GetProjectileAnimation(IntVector2 indices, BoardItemVisual& target) {
    PooledGameBoardEffect sparkle(OnGameBoard(), PROJECTILE_EFFECT,
                                  PooledGameBoardEffect::ITEM_EFFECT_POOL_SIZE);
    engine::GameObject* object = sparkle.PlaceAt(GetTransform()->Position());
    auto* projectile = object ? object->GetComponent<DiscoballProjectile>() : nullptr;
    if (!projectile)
        return nullptr;
    // Sparkles wait visibly on the discoball until they leave.
    object->SetActive(true);
    const engine::Vector3 from = object->GetTransform()->Position();
    const engine::Vector3 to = target.GetTransform()->Position();
    const BasicSplineToCurveIndexes curve =
        DiscoballProjectile::CurveFor(to.x - from.x, to.y - from.y, NextPick());
    auto flight = engine::MakePooled<SerialCommand>();
    flight->AddCommand(
        projectile->GetFlightCommand(to, curve, GetDelayDataForIndices(indices).projectileDelay));
    // Added after the flight in the same serial, so the pause counts from the landing: a sparkle
    // landing at 0.98 s goes back at about 1.98 s.
    sparkle.AddRecycleStep(*flight, *flight, PROJECTILE_RECYCLE_DELAY);
    return flight;
}

CommandPtr DiscoballDizVisual::GetBreakAnimationForIAttacker(const BoardItem* target) {
    return MakeTargetAnimation(target);
}

// A null target yields an empty serial rather than null, so a caller can append to the result
// unchecked.
std::shared_ptr<SerialCommand> DiscoballDizVisual::MakeTargetAnimation(const BoardItem* target) {
    auto animation = engine::MakePooled<SerialCommand>();
    if (!target)
        return animation;
    animation->AddAction(SfxAction(explosionSounds[NextPick() % explosionSounds.size()]));
    AddTargetHitEffect(*target, *animation);
    BoardItemVisual* visual = target->Visuals();
    if (!visual)
        return animation;
    engine::SpriteRenderer* sprite = visual->DisplaySprite();
    // A target without a sprite has nothing to fade, so it takes the flight branch even when it
    // counts toward no goal.
    if (!sprite || target->WillItemContributeToGoalWhenCleared()) {
        animation->AddCommand(engine::MakePooled<WaitCommand>(GOAL_FLIGHT_PAUSE));
        animation->AddCommand(
            engine::MakePooled<BoardItemVisualFlyToUIGoalDisplayCommand>(OnGameBoard(), visual));
    } else {
        animation->AddCommand(engine::MakePooled<SpriteRendererZestColorTintTo>(
            sprite, CLEAR_WHITE, TARGET_FADE_DURATION, engine::EaseType::SineIn));
    }
    return animation;
}
