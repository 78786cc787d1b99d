/*
 * Reads, sets and tweens a whole colour, alpha included, on the sprite renderer if there is one
 * and otherwise on the graphic. The start value, the direct set and the tween share that
 * preference, so they act on the same component.
 */
#include "commands/animation/AnimationNodeColorTarget.h"

#include "engine/tween/Tweens.h"

namespace {

constexpr float NEUTRAL = 0.5f;

}  // namespace

engine::SpriteRenderer* AnimationNode::GraphicColorTarget::Sprite() const {
    return LookUp(_spriteRendererOverride_, [](engine::GameObject& object) {
        return object.GetComponent<engine::SpriteRenderer>();
    });
}

engine::Color AnimationNode::GraphicColorTarget::GetStartValue() const {
    if (engine::SpriteRenderer* sprite = Sprite())
        return sprite->GetColor();
    engine::Graphic* graphic = AffectsComponent();
    // White stands in when there is neither a sprite renderer nor a graphic.
    return graphic ? graphic->GetColor() : engine::Color::White();
}

void AnimationNode::GraphicColorTarget::SetValueOnComponent(engine::Graphic* component,
                                                            const engine::Color& to) {
    if (engine::SpriteRenderer* sprite = Sprite()) {
        sprite->SetColor(to);
    } else if (component) {
        component->SetColor(to);
    }
}

std::shared_ptr<engine::Tween> AnimationNode::GraphicColorTarget::GetTweenToValue(
    engine::Graphic* component, const engine::Color& to, float duration) {
    engine::Object* owner = Sprite();
    if (!owner)
        owner = component;
    return engine::Tweens::Property<engine::Color>(owner, "color", to, duration);
}

engine::Color AnimationNode::GraphicColorTarget::GetRelativeTarget(const engine::Color& start,
                                                                   const engine::Color& by) const {
    // Starting at 0.6, a value of 0.7 gives 0.8 and a value of 0.3 gives 0.4. Nothing is clamped
    // here, so 0.9 with 0.8 gives 1.2. Alpha shifts too: only 0.5 keeps it.
    return {start.r + (by.r - NEUTRAL), start.g + (by.g - NEUTRAL), start.b + (by.b - NEUTRAL),
            start.a + (by.a - NEUTRAL)};
}
