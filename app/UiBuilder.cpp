/*
 * Creates UI objects and sets their components in one call each, returning the new component so
 * that the caller can adjust it further. A canvas comes first, rectangles go under it, and an
 * image or text is then added to a rectangle's own object. The rectangle helpers only pass their
 * arguments on to UIBuilder, a different namespace or class whose name differs from this one in
 * letter case alone.
 */
#include "app/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/hud/UIBuilder.h"

namespace UiBuilder {

engine::Canvas* MakeOverlayCanvas(const std::string& name, int sortingOrder,
                                  engine::Transform* parent) {
    engine::GameObject* object =
        engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    // A canvas under a parent has to opt in to its own sorting order. The loading canvas, which
    // hangs below its root object, depends on this.
    if (parent)
        canvas->SetOverrideSorting(true);
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(REFERENCE_RESOLUTION);
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // Weighs width and height equally when the screen's shape differs from the 1080 by 1920
    // reference.
    scaler->SetMatchWidthOrHeight(0.5f);
    object->AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                engine::Vector2 sizeDelta, engine::Vector2 anchored,
                                engine::Vector2 pivot) {
    return UIBuilder::Rect(name, parent, anchorMin, anchorMax, sizeDelta, anchored, pivot);
}

engine::RectTransform* FillRect(const std::string& name, engine::Transform* parent) {
    return UIBuilder::Fill(name, parent);
}

engine::Image* AddImage(engine::RectTransform* rect, const engine::Color& color,
                        const std::string& sprite) {
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    // Without a sprite name the image is left as a plain area of the given colour.
    if (!sprite.empty())
        image->SetSprite(engine::Sprite::FromTexture(sprite));
    image->SetColor(color);
    return image;
}

engine::Text* AddText(engine::RectTransform* rect, const std::string& text, int fontSize,
                      const engine::Color& color, bool bold, engine::TextAnchor alignment) {
    auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    // Labels let touches through to whatever lies behind them, such as a button's image.
    label->SetRaycastTarget(false);
    if (bold)
        label->SetFontStyle(engine::Text::FontStyle::Bold);
    return label;
}

}  // namespace UiBuilder
