#pragma once

#include "commands/animation/AnimationNodeTarget.h"
#include "engine/ui/Image.h"

// The fill amount of a pose's UI image; a relative value is added to the start.
class AnimationNode::ImageFillTarget
    : public AnimationNode::AnimationNodeTarget<float, engine::Image> {
public:
    ImageFillTarget() = default;
    ImageFillTarget(const ImageFillTarget& other) : AnimationNodeTarget(other) {}

protected:
    float GetStartValue() const override;
    void SetValueOnComponent(engine::Image* component, const float& to) override;
    std::shared_ptr<engine::Tween> GetTweenToValue(engine::Image* component, const float& to,
                                                   float duration) override;
    float GetRelativeTarget(const float& start, const float& by) const override {
        return start + by;
    }
};
