/*
 * Connects the scale target to the local scale of a transform for reading, snapping and tweening.
 */
#include "commands/animation/AnimationNodeScaleTarget.h"

#include "engine/tween/Tweens.h"

engine::Vector3 AnimationNode::ScaleTarget::GetStartValue() const {
    engine::Transform* transform = AffectsComponent();
    // One is the neutral factor for a relative scale: with no transform, a relative value of (2,
    // 2, 2) still comes out as (2, 2, 2), where a zero start would flatten it.
    return transform ? transform->LocalScale() : engine::Vector3::One();
}

void AnimationNode::ScaleTarget::SetValueOnComponent(engine::Transform* component,
                                                     const engine::Vector3& to) {
    if (component)
        component->SetLocalScale(to);
}

std::shared_ptr<engine::Tween> AnimationNode::ScaleTarget::GetTweenToValue(
    engine::Transform* component, const engine::Vector3& to, float duration) {
    return engine::Tweens::ScaleLocal(component, to, duration);
}
