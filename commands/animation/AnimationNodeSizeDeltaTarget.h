/*
 * Declares the pose target that resizes a UI rectangle. The base class decides when to read the
 * start, snap or tween, and this class supplies those steps for the size delta.
 */
#pragma once

#include "commands/animation/AnimationNodeTarget.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

// The size delta of a pose's UI rectangle; a relative value is added to the start.
class AnimationNode::SizeDeltaTarget
    : public AnimationNode::AnimationNodeTarget<engine::Vector2, engine::RectTransform> {
public:
    SizeDeltaTarget() = default;
    // The captured start and the rectangle are left behind, so a copy needs its own Init before a
    // relative value means anything.
    SizeDeltaTarget(const SizeDeltaTarget& other) : AnimationNodeTarget(other) {}

protected:
    engine::Vector2 GetStartValue() const override;
    void SetValueOnComponent(engine::RectTransform* component, const engine::Vector2& to) override;
    std::shared_ptr<engine::Tween> GetTweenToValue(engine::RectTransform* component,
                                                   const engine::Vector2& to,
                                                   float duration) override;
    engine::Vector2 GetRelativeTarget(const engine::Vector2& start,
                                      const engine::Vector2& by) const override {
        // A start of (300, 80) with a value of (20, -10) gives (320, 70).
        return start + by;
    }
    engine::RectTransform* GetAffectedComponentFromGameObject(
        engine::GameObject& object) const override {
        // The cast gives null for an object whose transform is not a UI rectangle, and the size is
        // then left alone.
        return dynamic_cast<engine::RectTransform*>(object.GetTransform());
    }
};
