#pragma once

#include "commands/animation/AnimationNodeTarget.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

// The colour of a pose: of the object's sprite renderer when it has one, else of
// its UI graphic. A relative value moves each channel of the start by
// (value - 0.5), so 0.5 leaves a channel as it is.
class AnimationNode::GraphicColorTarget
    : public AnimationNode::AnimationNodeTarget<engine::Color, engine::Graphic> {
public:
    GraphicColorTarget() = default;
    GraphicColorTarget(const GraphicColorTarget& other) : AnimationNodeTarget(other) {}

protected:
    engine::Color GetStartValue() const override;
    void SetValueOnComponent(engine::Graphic* component, const engine::Color& to) override;
    std::shared_ptr<engine::Tween> GetTweenToValue(engine::Graphic* component,
                                                   const engine::Color& to,
                                                   float duration) override;
    engine::Color GetRelativeTarget(const engine::Color& start,
                                    const engine::Color& by) const override;

private:
    engine::SpriteRenderer* Sprite() const;

    mutable engine::Ref<engine::SpriteRenderer> _spriteRendererOverride_;
};
