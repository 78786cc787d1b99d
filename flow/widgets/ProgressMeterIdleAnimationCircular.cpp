/*
 * Spins a shimmer as large as the fill in an endless loop: one round is a reset, four quarter
 * turns and a command that calls PlayIdleAnimatoin again. Cancelling gives the shimmer back, so
 * the next play fetches a new one through InitializeComponent.
 */
#include "flow/widgets/ProgressMeterIdleAnimationCircular.h"

#include <memory>

#include "commands/core/SimpleCommand.h"
#include "commands/tween/GameObjectZestRotateTo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void ProgressMeterIdleAnimationCircular::InitializeComponent() {
    ProgressMeterIdleAnimationBase::InitializeComponent();
    engine::Image* shimmer = _idleGradient.Get();
    engine::Image* mask = progressMeterAndMask.Get();
    if (shimmer && mask) {
        // The size is copied on each call, even for a shimmer already held, so it follows a fill
        // that was resized in between.
        const engine::Vector2 size = mask->GetRectTransform()->Size();
        engine::RectTransform* rect = shimmer->GetRectTransform();
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
    }
    _idleQueue.CancelAndClearCommands();
}

void ProgressMeterIdleAnimationCircular::PlayIdleAnimatoin() {
    if (!_idleGradient.Get())
        InitializeComponent();
    // Read again because InitializeComponent can still leave no shimmer, for instance while this
    // object is inactive or has no fill.
    engine::Image* shimmer = _idleGradient.Get();
    if (!shimmer)
        return;
    engine::GameObject* turning = shimmer->GetGameObject();
    engine::Ref<ProgressMeterIdleAnimationCircular> self(this);
    engine::Ref<engine::GameObject> target(turning);
    _idleQueue.CancelAndClearCommands();
    _idleQueue.AddCommand(std::make_shared<SimpleCommand>([target] {
        if (engine::GameObject* object = target.Get())
            object->GetTransform()->SetLocalEulerAngles(engine::Vector3::Zero());
    }));
    // Quarter turns relative to where each starts: angles read back in
    // [0, 360), so absolute targets of -180 and below would turn backwards.
    const engine::Vector3 quarterTurn{0.0f, 0.0f, -90.0f};
    // Four turns of -90 add up to -360, so a round ends at the angle it began with and the restart
    // shows no jump. One round takes 4 * 0.1875 = 0.75 seconds.
    for (int quarter = 0; quarter < 4; ++quarter) {
        _idleQueue.AddCommand(std::make_shared<GameObjectZestRotateTo>(
            turning, quarterTurn, duration, engine::EaseType::Linear, 0.0f, true, true));
    }
    // This command runs from _idleQueue, and the call clears and refills that same queue.
    _idleQueue.AddCommand(std::make_shared<SimpleCommand>([self] {
        if (ProgressMeterIdleAnimationCircular* idle = self.Get())
            idle->PlayIdleAnimatoin();
    }));
    _idleQueue.StartProcessingCommands();
}

void ProgressMeterIdleAnimationCircular::CancelIdleAnimation() {
    if (!_idleGradient.Get())
        return;
    _idleQueue.CancelAndClearCommands();
    Cleanup();
}
