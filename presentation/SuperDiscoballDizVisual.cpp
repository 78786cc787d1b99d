/*
 * Ties the pop-in of a created power-up to the break of the cell it is made in.
 * GetBreakAnimationForIAttacker has to run first for a cell: it files the break under the target's
 * indices, where AddPowerUpRevealToClassicDizRemovalCommand later finds it by the power-up's
 * indices. The map holds weak references, so a break lives only as long as someone else keeps it.
 */
#include "presentation/SuperDiscoballDizVisual.h"

#include "board/model/Diz.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void SuperDiscoballDizVisual::OnSpawned(const std::shared_ptr<DeltaPool>& fromPool) {
    DiscoballDizVisual::OnSpawned(fromPool);
    // Breaks left from an earlier use could otherwise be matched to a new power-up with the same
    // indices.
    _breakAnimationsByCell.clear();
}

float SuperDiscoballDizVisual::GetBreakAnimationDelayForIAttacker(const BoardItem* target) {
    const bool isPowerUp =
        target && AreTypesCompatible(target->GetBoardItemType(), BoardItemType::ALL_POWERUPS);
    // A power-up with a base delay of 0.5 s waits 0.5 + 0.8 = 1.3 s.
    return DiscoballDizVisual::GetBreakAnimationDelayForIAttacker(target) +
           (isPowerUp ? POWER_UP_EXTRA_DELAY : 0.0f);
}

KeloDesignPatterns::Command::CommandPtr SuperDiscoballDizVisual::GetBreakAnimationForIAttacker(
    const BoardItem* target) {
    auto animation = MakeTargetAnimation(target);
    if (!target)
        return animation;
    // Shared by the handler and the map entry, since a cancelled break may still be held elsewhere
    // and its weak reference would still lock. A later break for the same cell replaces the entry.
    auto canceled = std::make_shared<bool>(false);
    animation->CanceledEvent().Add([canceled](auto&&...) { *canceled = true; });
    _breakAnimationsByCell[target->CurrentIndices()] = KeptBreak{animation, canceled};
    return animation;
}

void SuperDiscoballDizVisual::AddPowerUpRevealToClassicDizRemovalCommand(Diz* powerUpToReveal) {
    BoardItemVisual* visual = powerUpToReveal ? powerUpToReveal->Visuals() : nullptr;
    if (!visual)
        return;
    std::shared_ptr<KeloDesignPatterns::Command::SerialCommand> kept;
    if (auto found = _breakAnimationsByCell.find(powerUpToReveal->CurrentIndices());
        found != _breakAnimationsByCell.end()) {
        if (!*found->second.canceled)
            kept = found->second.animation.lock();
        // One pop-in per cell's break.
        _breakAnimationsByCell.erase(found);
    }
    if (!kept) {
        visual->AddRevealAnimationToRemovalQueue(nullptr);
        return;
    }
    auto popIn = engine::MakePooled<GameObjectZestScaleTo>(
        visual->GetGameObject(), engine::Vector3::One(), _DURATION_OF_POWER_UP_REVEAL,
        engine::EaseType::QRBBounceOut);
    // Should the break be cut short before its pop-in has played, the power-up
    // still shows.
    engine::Ref<engine::GameObject> shown(visual->GetGameObject());
    popIn->CanceledEvent().Add([shown](auto&&...) {
        if (engine::GameObject* object = shown.Get())
            object->GetTransform()->SetLocalScale(engine::Vector3::One());
    });
    kept->AddCommand(popIn);
}
