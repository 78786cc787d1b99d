/*
 * Reads, sets and tweens the fill amount of an image, the only component this target works on, so
 * no fallback is looked up.
 */
#include "commands/animation/AnimationNodeFillTarget.h"

#include "engine/tween/Tweens.h"

float AnimationNode::ImageFillTarget::GetStartValue() const {
    engine::Image* image = AffectsComponent();
    // Without an image the start counts as empty, and setting a value does nothing.
    return image ? image->FillAmount() : 0.0f;
}

void AnimationNode::ImageFillTarget::SetValueOnComponent(engine::Image* component,
                                                         const float& to) {
    if (component)
        component->SetFillAmount(to);
}

std::shared_ptr<engine::Tween> AnimationNode::ImageFillTarget::GetTweenToValue(
    engine::Image* component, const float& to, float duration) {
    return engine::Tweens::Property<float>(component, "fillAmount", to, duration);
}
