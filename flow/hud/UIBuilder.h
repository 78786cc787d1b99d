#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

class RoundedRectangle;
class RoundedStroke;

namespace engine {
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

// Small helpers the game's UI templates are written with: rectangles placed by anchors,
// images and labels. All sizes are canvas units of the 1080 x 1920 portrait reference.
namespace UIBuilder {

// A child rectangle with its anchors, pivot, size delta and anchored position.
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent,
                            engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                            engine::Vector2 sizeDelta, engine::Vector2 anchoredPosition = {},
                            engine::Vector2 pivot = {0.5f, 0.5f});
// A rectangle of a fixed size centred on a point of its parent given by `anchor`.
engine::RectTransform* Box(const std::string& name, engine::Transform* parent,
                           engine::Vector2 anchor, engine::Vector2 size,
                           engine::Vector2 offset = {});
// A rectangle that covers its parent, inset by `inset` on every side.
engine::RectTransform* Fill(const std::string& name, engine::Transform* parent, float inset = 0.0f);
// Makes an object's transform a RectTransform-rooted template root fill its parent.
engine::RectTransform* AsRect(engine::GameObject& root);

// An image of a sprite ("Sprites/UI/...") or, with an empty path, a plain colour.
engine::Image* AddImage(engine::RectTransform* rect, const std::string& sprite,
                        const engine::Color& color = engine::Color::White());
// A rounded panel: a fill with an outline of `thickness` (none for 0), corners of `radius`.
RoundedStroke* AddRoundedPanel(engine::RectTransform* rect, float radius, const engine::Color& fill,
                               const engine::Color& outline, float thickness);
// A plain rounded shape of one colour.
RoundedRectangle* AddRoundedRect(engine::RectTransform* rect, float radius,
                                 const engine::Color& color);
engine::Text* AddText(engine::RectTransform* rect, const std::string& text, int fontSize,
                      const engine::Color& color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                      engine::Text::FontStyle style = engine::Text::FontStyle::Bold);

// A colour from its 0xRRGGBB value, with an alpha.
engine::Color Hex(unsigned rgb, float alpha = 1.0f);

}  // namespace UIBuilder
