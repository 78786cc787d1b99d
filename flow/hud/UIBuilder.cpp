#include "flow/hud/UIBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace UIBuilder {

engine::RectTransform* Rect(const std::string& name, engine::Transform* parent,
                            engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                            engine::Vector2 sizeDelta, engine::Vector2 anchoredPosition,
                            engine::Vector2 pivot) {
    engine::GameObject* object =
        engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(object->GetTransform());
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(anchoredPosition);
    return rect;
}

engine::RectTransform* Box(const std::string& name, engine::Transform* parent,
                           engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 offset) {
    return Rect(name, parent, anchor, anchor, size, offset);
}

engine::RectTransform* Fill(const std::string& name, engine::Transform* parent, float inset) {
    return Rect(name, parent, {0.0f, 0.0f}, {1.0f, 1.0f}, {-2.0f * inset, -2.0f * inset});
}

engine::RectTransform* AsRect(engine::GameObject& root) {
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
    image->SetRaycastTarget(false);
    return image;
}

engine::Image* AddSlicedImage(engine::RectTransform* rect, const std::string& sprite, float border,
                              const engine::Color& color) {
    engine::Sprite frame = engine::Sprite::FromTexture(sprite);
    frame.border = {border, border, border, border};
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetSprite(frame);
    image->SetType(engine::Image::Type::Sliced);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* AddText(engine::RectTransform* rect, const std::string& text, int fontSize,
                      const engine::Color& color, engine::TextAnchor alignment,
                      engine::Text::FontStyle style) {
    auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
    label->SetFontStyle(style);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Overflow);
    label->SetVerticalOverflow(engine::Text::VerticalWrapMode::Overflow);
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

engine::Color Hex(unsigned rgb, float alpha) {
    return engine::Color(static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                         static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                         static_cast<float>(rgb & 0xff) / 255.0f, alpha);
}

}  // namespace UIBuilder
