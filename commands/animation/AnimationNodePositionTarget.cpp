/*
 * Reads, sets and tweens the position of an animated object in one of two coordinate spaces.
 * AnchoredRect makes the choice, and the start value, the snap and the tween each ask it afresh,
 * so they agree on the space as long as setAnchoredPosition stays the same between them.
 */
#include "commands/animation/AnimationNodePositionTarget.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

engine::RectTransform* AnimationNode::PositionTarget::AnchoredRect() const {
    if (!setAnchoredPosition)
        return nullptr;
    // The cast gives null for a transform that is not a UI rectangle, which sends the callers to
    // the local position. LookUp does not count null as found and searches again on the next call.
    return LookUp(_rectTransformOverride_, [](engine::GameObject& object) {
        return dynamic_cast<engine::RectTransform*>(object.GetTransform());
    });
}

engine::Vector3 AnimationNode::PositionTarget::GetStartValue() const {
    if (engine::RectTransform* rect = AnchoredRect())
        return engine::Vector3(rect->AnchoredPosition(), 0.0f);
    engine::Transform* transform = AffectsComponent();
    return transform ? transform->LocalPosition() : engine::Vector3::Zero();
}

void AnimationNode::PositionTarget::SetValueOnComponent(engine::Transform* component,
                                                        const engine::Vector3& to) {
    if (engine::RectTransform* rect = AnchoredRect()) {
        rect->SetAnchoredPosition(to.XY());
    } else if (component) {
        component->SetLocalPosition(to);
    }
}

std::shared_ptr<engine::Tween> AnimationNode::PositionTarget::GetTweenToValue(
    engine::Transform* component, const engine::Vector3& to, float duration) {
    if (engine::RectTransform* rect = AnchoredRect())
        return engine::UiTweens::AnchoredPosition3D(rect, to, duration);
    return engine::Tweens::MoveLocal(component, to, duration);
}
