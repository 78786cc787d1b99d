#pragma once

#include "commands/animation/AnimationNodeTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

// The alpha of a pose: of the object's canvas group when it has one, else of
// its sprite renderer, else of its UI graphic; only the alpha changes (the
// colour's r, g and b stay). A relative value multiplies the start.
class AnimationNode::GraphicAlphaTarget
    : public AnimationNode::AnimationNodeTarget<float, engine::Graphic> {
public:
    GraphicAlphaTarget() = default;
    GraphicAlphaTarget(const GraphicAlphaTarget& other) : AnimationNodeTarget(other) {}

protected:
    float GetStartValue() const override;
    void SetValueOnComponent(engine::Graphic* component, const float& to) override;
    std::shared_ptr<engine::Tween> GetTweenToValue(engine::Graphic* component, const float& to,
                                                   float duration) override;
    float GetRelativeTarget(const float& start, const float& by) const override {
        return start * by;
    }

private:
    engine::CanvasGroup* Group() const;
    engine::SpriteRenderer* Sprite() const;

    mutable engine::Ref<engine::CanvasGroup> _canvasGroupOverride_;
    mutable engine::Ref<engine::SpriteRenderer> _spriteRendererOverride_;
};
