/*
 * Reads, sets and tweens alpha on one of three kinds of component. All three operations try the
 * canvas group first, then the sprite renderer, then the graphic, and this order must stay the
 * same in each, or a tween could run on a different component from the one its start value was
 * read from.
 */
#include "commands/animation/AnimationNodeAlphaTarget.h"

#include "engine/tween/Tweens.h"

engine::CanvasGroup* AnimationNode::GraphicAlphaTarget::Group() const {
    return LookUp(_canvasGroupOverride_, [](engine::GameObject& object) {
        return object.GetComponent<engine::CanvasGroup>();
    });
}

engine::SpriteRenderer* AnimationNode::GraphicAlphaTarget::Sprite() const {
    return LookUp(_spriteRendererOverride_, [](engine::GameObject& object) {
        return object.GetComponent<engine::SpriteRenderer>();
    });
}

float AnimationNode::GraphicAlphaTarget::GetStartValue() const {
    if (engine::CanvasGroup* group = Group())
        return group->Alpha();
    if (engine::SpriteRenderer* sprite = Sprite())
        return sprite->GetColor().a;
    engine::Graphic* graphic = AffectsComponent();
    // With no component to read, the start counts as fully opaque.
    return graphic ? graphic->GetColor().a : 1.0f;
}

void AnimationNode::GraphicAlphaTarget::SetValueOnComponent(engine::Graphic* component,
                                                            const float& to) {
    if (engine::CanvasGroup* group = Group()) {
        group->SetAlpha(to);
    } else if (engine::SpriteRenderer* sprite = Sprite()) {
        sprite->SetColor(sprite->GetColor().WithAlpha(to));
    } else if (component) {
        component->SetColor(component->GetColor().WithAlpha(to));
    }
}

// The tween addresses its owner by the property name "alpha", whichever component was found.
std::shared_ptr<engine::Tween> AnimationNode::GraphicAlphaTarget::GetTweenToValue(
    engine::Graphic* component, const float& to, float duration) {
    engine::Object* owner = Group();
    if (!owner)
        owner = Sprite();
    if (!owner)
        owner = component;
    return engine::Tweens::Property<float>(owner, "alpha", to, duration);
}
