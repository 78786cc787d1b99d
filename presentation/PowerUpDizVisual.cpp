/*
 * Builds the default commands a power-up contributes to the board's animation: the shrink it gives
 * a target, its own pop-in, and the hit effect left at a target. Each of these either comes back
 * as a new pooled command or is appended to the serial command passed in, so the caller decides
 * when it plays.
 */
#include "presentation/PowerUpDizVisual.h"

#include "board/model/BoardItem.h"
#include "board/rules/BoardItemUtil.h"
#include "commands/core/ParallelCommand.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Transform.h"
#include "presentation/BoardItemVisualShrinkCommand.h"
#include "presentation/PooledGameBoardEffect.h"

KeloDesignPatterns::Command::CommandPtr PowerUpDizVisual::GetBreakAnimationForIAttacker(
    const BoardItem* target) {
    return MakeTargetShrink(target);
}

std::shared_ptr<KeloDesignPatterns::Command::SerialCommand> PowerUpDizVisual::MakeTargetShrink(
    const BoardItem* target) {
    auto animation = engine::MakePooled<KeloDesignPatterns::Command::SerialCommand>();
    if (BoardItemVisual* visual = target ? target->Visuals() : nullptr)
        animation->AddCommand(engine::MakePooled<BoardItemVisualShrinkCommand>(visual));
    return animation;
}

// A power-up at (2, 3) and a target at (5, 1) are 3 + 2 = 5 cells apart.
int PowerUpDizVisual::DistanceTo(const BoardItem* target) const {
    const BoardItem* self = OnBoardItem();
    return self && target ? BoardItemUtil::ManhattanDistance(*target, self->CurrentIndices()) : 0;
}

void PowerUpDizVisual::AppendRevealGrowth(KeloDesignPatterns::Command::SerialCommand& reveal) {
    // The reveal is serial, so the pop-in's 0.1 s delay starts counting once the sound step is
    // done.
    reveal.AddAction(SfxAction(CreationSoundFX()));
    reveal.AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
        GetGameObject(), engine::Vector3::One(), REMOVAL_SHRINK_DURATION,
        engine::EaseType::QRBBounceOut, CREATION_POP_DELAY));
}

void PowerUpDizVisual::AddTargetHitEffect(const BoardItem& target,
                                          KeloDesignPatterns::Command::SerialCommand& animation) {
    PooledGameBoardEffect effect(OnGameBoard(), TARGET_HIT_EFFECT,
                                 PooledGameBoardEffect::ITEM_EFFECT_POOL_SIZE);
    // When the effect can't be placed, the animation keeps just the steps it already had.
    if (!effect.PlaceAt(target.GetTransform()->Position()))
        return;
    // One step, completing at once, as the parallel of its two parts did.
    if (KeloDesignPatterns::Command::CommandPtr play =
            effect.MakePlayStep(animation, TARGET_HIT_RECYCLE_DELAY))
        animation.AddCommand(std::move(play));
}

bool PowerUpDizVisual::IsPowerUp(const BoardItem& item) {
    return AreTypesCompatible(item.GetBoardItemType(), BoardItemType::ALL_POWERUPS);
}
