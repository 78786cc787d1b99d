/*
 * Creates the rectangles, images, panels and labels that the UI templates are made of. Box and
 * Fill work out anchors and sizes and leave the creation to Rect, while the Add functions put a
 * component on an existing rectangle's object and return it for further setup. Everything drawn
 * starts with raycasts off, so a control that wants taps has to turn them on itself.
 */
#include "flow/hud/UIBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/widgets/RoundedRectangle.h"
#include "flow/widgets/RoundedStroke.h"

namespace UIBuilder {

engine::RectTransform* Rect(const std::string& name, engine::Transform* parent,
                            engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                            engine::Vector2 sizeDelta, engine::Vector2 anchoredPosition,
                            engine::Vector2 pivot) {
    engine::GameObject* object =
        engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    // The object was just created with a RectTransform, so the cast needs no check.
    auto* rect = static_cast<engine::RectTransform*>(object->GetTransform());
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    // The size delta is added to the span between the anchors. With both anchors on one point it
    // is the size itself; with stretched anchors a negative value shrinks the rectangle.
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(anchoredPosition);
    return rect;
}

engine::RectTransform* Box(const std::string& name, engine::Transform* parent,
                           engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 offset) {
    return Rect(name, parent, anchor, anchor, size, offset);
}

engine::RectTransform* Fill(const std::string& name, engine::Transform* parent, float inset) {
    // The inset counts twice per axis, once for each side: 30 in a parent of 190 leaves 130. A
    // negative inset makes the child larger than its parent.
    return Rect(name, parent, {0.0f, 0.0f}, {1.0f, 1.0f}, {-2.0f * inset, -2.0f * inset});
}

engine::RectTransform* AsRect(engine::GameObject& root) {
    // Gives null for an object with a plain transform, which is then left unchanged, so callers
    // must check the result. The pivot and position are not touched.
    auto* rect = dynamic_cast<engine::RectTransform*>(root.GetTransform());
    if (rect) {
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetSizeDelta({});
    }
    return rect;
}

engine::Image* AddImage(engine::RectTransform* rect, const std::string& sprite,
                        const engine::Color& color) {
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    if (!sprite.empty())
        image->SetSprite(engine::Sprite::FromTexture(sprite));
    image->SetColor(color);
    // Keeps decoration from catching taps meant for the control beneath it.
    image->SetRaycastTarget(false);
    return image;
}

RoundedStroke* AddRoundedPanel(engine::RectTransform* rect, float radius, const engine::Color& fill,
                               const engine::Color& outline, float thickness) {
    auto* panel = rect->GetGameObject()->AddComponent<RoundedStroke>();
    panel->SetCornerRadius(radius);
    panel->SetThickness(thickness);
    panel->SetFill(true);
    panel->SetFillColor(fill.ToColor32());
    // With no thickness the graphic's own colour becomes the fill colour, so the outline colour
    // appears nowhere.
    panel->SetColor(thickness > 0.0f ? outline : fill);
    panel->SetSmoothEdges(true);
    panel->SetRaycastTarget(false);
    return panel;
}

RoundedRectangle* AddRoundedRect(engine::RectTransform* rect, float radius,
                                 const engine::Color& color) {
    auto* shape = rect->GetGameObject()->AddComponent<RoundedRectangle>();
    shape->SetCornerRadius(radius);
    shape->SetColor(color);
    shape->SetSmoothEdges(true);
    shape->SetRaycastTarget(false);
    return shape;
}

engine::Text* AddText(engine::RectTransform* rect, const std::string& text, int fontSize,
                      const engine::Color& color, engine::TextAnchor alignment,
                      engine::Text::FontStyle style) {
    auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
    label->SetFontStyle(style);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    // Text longer than its rectangle is still drawn past the edge, neither wrapped nor cut, so the
    // rectangle mainly sets where the text is aligned.
    label->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Overflow);
    label->SetVerticalOverflow(engine::Text::VerticalWrapMode::Overflow);
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

engine::Color Hex(unsigned rgb, float alpha) {
    // Takes one byte per channel and scales it to 0..1: 0xe53935 gives 229, 57 and 53, about 0.90,
    // 0.22 and 0.21. Bits above the lowest 24 are ignored.
    return engine::Color(static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                         static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                         static_cast<float>(rgb & 0xff) / 255.0f, alpha);
}

}  // namespace UIBuilder
