/*
 * Declares the pose target that scales an object through its transform. The base class drives it:
 * it finds the transform, captures the start, combines it with the value and passes the result to
 * the setter or the tween.
 */
#pragma once

#include "commands/animation/AnimationNodeTarget.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// The local scale of a pose; a relative value multiplies the start axis by axis.
class AnimationNode::ScaleTarget
    : public AnimationNode::AnimationNodeTarget<engine::Vector3, engine::Transform> {
public:
    ScaleTarget() = default;
    // The captured start and the transform are left behind, so a copy needs its own Init before a
    // relative value means anything.
    ScaleTarget(const ScaleTarget& other) : AnimationNodeTarget(other) {}

protected:
    engine::Vector3 GetStartValue() const override;
    void SetValueOnComponent(engine::Transform* component, const engine::Vector3& to) override;
    std::shared_ptr<engine::Tween> GetTweenToValue(engine::Transform* component,
                                                   const engine::Vector3& to,
                                                   float duration) override;
    engine::Vector3 GetRelativeTarget(const engine::Vector3& start,
                                      const engine::Vector3& by) const override {
        // A start of (2, 1, 1) with a value of (0.5, 3, 1) gives (1, 3, 1). An axis that starts at
        // 0 stays 0.
        return engine::Vector3::Scale(start, by);
    }
    engine::Transform* GetAffectedComponentFromGameObject(
        engine::GameObject& object) const override {
        return object.GetTransform();
    }
};
