#include "presentation/SuperDiscoballDizVisual.h"

#include "board/model/Diz.h"
#include "commands/tween/GameObjectZestScaleTo.h"

void SuperDiscoballDizVisual::OnSpawned(const std::shared_ptr<DeltaPool>& fromPool) {
    DiscoballDizVisual::OnSpawned(fromPool);
    _specialBreakAnimationForPreviousClassicDiz.reset();
}

float SuperDiscoballDizVisual::GetBreakAnimationDelayForIAttacker(const BoardItem* target) {
    const bool isPowerUp =
        target && AreTypesCompatible(target->GetBoardItemType(), BoardItemType::ALL_POWERUPS);
    return DiscoballDizVisual::GetBreakAnimationDelayForIAttacker(target) +
           (isPowerUp ? POWER_UP_EXTRA_DELAY : 0.0f);
}

KeloDesignPatterns::Command::CommandPtr SuperDiscoballDizVisual::GetBreakAnimationForIAttacker(
    const BoardItem* target) {
    _specialBreakAnimationForPreviousClassicDiz = MakeTargetShrink(target);
    return _specialBreakAnimationForPreviousClassicDiz;
}

void SuperDiscoballDizVisual::AddPowerUpRevealToClassicDizRemovalCommand(Diz* powerUpToReveal) {
    BoardItemVisual* visual = powerUpToReveal ? powerUpToReveal->Visuals() : nullptr;
    if (!visual)
        return;
    if (!_specialBreakAnimationForPreviousClassicDiz) {
        visual->AddRevealAnimationToRemovalQueue(nullptr);
        return;
    }
    _specialBreakAnimationForPreviousClassicDiz->AddCommand(std::make_shared<GameObjectZestScaleTo>(
        visual->GetGameObject(), engine::Vector3::One(), _DURATION_OF_POWER_UP_REVEAL,
        engine::EaseType::QRBBounceOut));
    // One pop-in per handed-out break: a later power-up must not ride on a
    // break that belongs to another cell.
    _specialBreakAnimationForPreviousClassicDiz.reset();
}
