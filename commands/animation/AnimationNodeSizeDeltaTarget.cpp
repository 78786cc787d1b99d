/*
 * Connects the size target to the size delta of a UI rectangle for reading, snapping and tweening.
 */
#include "commands/animation/AnimationNodeSizeDeltaTarget.h"

#include "engine/ui/UiTweens.h"

engine::Vector2 AnimationNode::SizeDeltaTarget::GetStartValue() const {
    engine::RectTransform* rect = AffectsComponent();
    // With no rectangle the start is a default vector, and nothing is resized, because the setter
    // below skips a null component.
    return rect ? rect->SizeDelta() : engine::Vector2();
}

void AnimationNode::SizeDeltaTarget::SetValueOnComponent(engine::RectTransform* component,
                                                         const engine::Vector2& to) {
    if (component)
        component->SetSizeDelta(to);
}

std::shared_ptr<engine::Tween> AnimationNode::SizeDeltaTarget::GetTweenToValue(
    engine::RectTransform* component, const engine::Vector2& to, float duration) {
    return engine::UiTweens::SizeDelta(component, to, duration);
}
