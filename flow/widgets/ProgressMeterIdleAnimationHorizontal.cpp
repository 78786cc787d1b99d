/*
 * Sweeps a shimmer across the fill from left to right in a loop: jump to the start, move to the
 * end, then call PlayIdleAnimatoin again. InitializeComponent works out both end positions from
 * the fill's size, so it must run before the first play and again after the fill is resized.
 */
#include "flow/widgets/ProgressMeterIdleAnimationHorizontal.h"

#include <memory>

#include "commands/core/SimpleCommand.h"
#include "commands/setters/GameObjectSetPosition.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void ProgressMeterIdleAnimationHorizontal::InitializeComponent() {
    ProgressMeterIdleAnimationBase::InitializeComponent();
    engine::Image* shimmer = _idleGradient.Get();
    engine::Image* mask = progressMeterAndMask.Get();
    if (shimmer && mask) {
        const engine::Vector2 size = mask->GetRectTransform()->Size();
        const float width = size.x * 0.5f;
        engine::RectTransform* rect = shimmer->GetRectTransform();
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
        // Far enough out on both sides that the shimmer starts and ends hidden.
        _idleEndingPos = width * 0.5f + size.x * 0.5f;
        // For a fill 200 wide the shimmer is 100 wide and the end is 50 + 100 = 150, so the sweep
        // runs from -150 to 150.
        _idleStartingPos = -_idleEndingPos;
    }
    // Stops a sweep still heading for the old end and parks the shimmer at the new start.
    CancelIdleAnimation();
}

void ProgressMeterIdleAnimationHorizontal::PlayIdleAnimatoin() {
    engine::Image* shimmer = _idleGradient.Get();
    // Nothing is fetched here: once Cleanup has returned the shimmer, InitializeComponent must run
    // again before a play has any effect.
    if (!shimmer)
        return;
    engine::GameObject* sweeping = shimmer->GetGameObject();
    engine::Ref<ProgressMeterIdleAnimationHorizontal> self(this);
    _idleQueue.CancelAndClearCommands();
    _idleQueue.AddCommand(std::make_shared<GameObjectSetPosition>(
        sweeping, engine::Vector3{_idleStartingPos, 0.0f, 0.0f}, true));
    // The delay passes while the shimmer waits out of sight at the left, which makes it a pause
    // between sweeps.
    _idleQueue.AddCommand(std::make_shared<GameObjectZestMoveTo>(
        sweeping, engine::Vector3{_idleEndingPos, 0.0f, 0.0f}, SWEEP_SECONDS,
        engine::EaseType::SineOut, SWEEP_DELAY, true, true));
    _idleQueue.AddCommand(std::make_shared<SimpleCommand>([self] {
        if (ProgressMeterIdleAnimationHorizontal* idle = self.Get())
            idle->PlayIdleAnimatoin();
    }));
    _idleQueue.StartProcessingCommands();
}

void ProgressMeterIdleAnimationHorizontal::CancelIdleAnimation() {
    engine::Image* shimmer = _idleGradient.Get();
    if (!shimmer)
        return;
    _idleQueue.CancelAndClearCommands();
    shimmer->GetTransform()->SetLocalPosition({_idleStartingPos, 0.0f, 0.0f});
}
