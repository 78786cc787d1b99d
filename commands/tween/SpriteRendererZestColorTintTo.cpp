#include "commands/tween/SpriteRendererZestColorTintTo.h"

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Exceptions.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/MemberTween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/logging/TypeName.h"

namespace {

constexpr const char* COLOR_PROPERTY = "color";

// A sprite renderer's colour, bound directly: what its registration by name
// reads and writes, without the lookup and the std::function pair.
using SpriteColorTween =
    engine::MemberTween<engine::Color, engine::SpriteRenderer, &engine::SpriteRenderer::GetColor,
                        &engine::SpriteRenderer::SetColor>;

std::string TextFormOf(const engine::Object* object) {
    if (!object)
        return "null";
    // A component goes by its scene object's name.
    const auto* component = dynamic_cast<const engine::Component*>(object);
    const std::string& name = component ? component->Name() : object->Name();
    return name + " (" + KeloUtilities::TypeName::SimpleNameOf(typeid(*object)) + ")";
}

engine::Color RelativeTarget(engine::Object* object, const engine::Color& offset) {
    if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(object))
        return sprite->GetColor() + offset;
    if (auto* image = dynamic_cast<engine::Image*>(object))
        return image->GetColor() + offset;
    throw engine::ArgumentException("Trying to relatively tint: " + TextFormOf(object) +
                                    ". Currently only support Images and Sprite Renderers. Add "
                                    "new type if needed.");
}

std::shared_ptr<engine::ColorTween> MakeTintTween(engine::Object* object, const engine::Color& to,
                                                  float duration) {
    // Most tints are of a plain sprite renderer. A class derived from it may
    // register a "color" of its own, so only the exact class takes the direct
    // path; everything else is looked up by name.
    if (object && typeid(*object) == typeid(engine::SpriteRenderer))
        return engine::MakePooled<SpriteColorTween>(static_cast<engine::SpriteRenderer*>(object),
                                                    "SpriteRenderer", to, duration);
    auto* sprite = dynamic_cast<engine::SpriteRenderer*>(object);
    if (!sprite || engine::TweenProperties::Has<engine::Color>(object, COLOR_PROPERTY))
        return engine::Tweens::Property<engine::Color>(object, COLOR_PROPERTY, to, duration);
    // A sprite renderer whose class has not registered its colour by name.
    engine::TweenTarget<engine::Color> target{
        sprite,
        [sprite] { return sprite->GetColor(); },
        [sprite](const engine::Color& color) { sprite->SetColor(color); },
        "SpriteRenderer",
    };
    return engine::Tweens::Value<engine::Color>(std::move(target), to, duration);
}

}  // namespace

SpriteRendererZestColorTintTo::SpriteRendererZestColorTintTo(
    engine::Object* imageObject, const engine::Color& inColor, float inDuration,
    engine::EaseType inEaseType, bool inRelative, float inDelay, bool inCompletion)
    : _tintColor(inRelative ? RelativeTarget(imageObject, inColor) : inColor) {
    auto tween = MakeTintTween(imageObject, _tintColor, inDuration);
    tween->SetDelay(inDelay);
    tween->SetEase(inEaseType);
    SetupTween(std::move(tween), inCompletion);
}
