#pragma once

#include "commands/animation/AnimationNodeTarget.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

// The position of a pose: the anchored position of a UI rectangle (when
// `setAnchoredPosition` and the object has one), else the local position. A
// relative value is added to the start.
class AnimationNode::PositionTarget
    : public AnimationNode::AnimationNodeTarget<engine::Vector3, engine::Transform> {
public:
    PositionTarget() = default;
    // A copy always sets the anchored position.
    PositionTarget(const PositionTarget& other) : AnimationNodeTarget(other) {}

    bool setAnchoredPosition = true;

protected:
    engine::Vector3 GetStartValue() const override;
    void SetValueOnComponent(engine::Transform* component, const engine::Vector3& to) override;
    std::shared_ptr<engine::Tween> GetTweenToValue(engine::Transform* component,
                                                   const engine::Vector3& to,
                                                   float duration) override;
    engine::Vector3 GetRelativeTarget(const engine::Vector3& start,
                                      const engine::Vector3& by) const override {
        return start + by;
    }
    engine::Transform* GetAffectedComponentFromGameObject(
        engine::GameObject& object) const override {
        return object.GetTransform();
    }

private:
    // The UI rectangle the anchored position belongs to, or null.
    engine::RectTransform* AnchoredRect() const;

    mutable engine::Ref<engine::RectTransform> _rectTransformOverride_;
};
