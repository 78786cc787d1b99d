#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// Small steps the scene builders share to lay out their UI in code: the
// canvases follow the portrait reference resolution of the game.
namespace UiBuilder {

inline constexpr engine::Vector2 REFERENCE_RESOLUTION{1080.0f, 1920.0f};

// An overlay canvas scaled from the reference resolution, with a raycaster.
engine::Canvas* MakeOverlayCanvas(const std::string& name, int sortingOrder,
                                  engine::Transform* parent = nullptr);

// A rectangle under `parent` with the given anchors, size and position (pivot
// at its centre unless told).
engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                engine::Vector2 sizeDelta,
                                engine::Vector2 anchored = engine::Vector2::Zero(),
                                engine::Vector2 pivot = {0.5f, 0.5f});
// A rectangle that covers its parent.
engine::RectTransform* FillRect(const std::string& name, engine::Transform* parent);

engine::Image* AddImage(engine::RectTransform* rect, const engine::Color& color,
                        const std::string& sprite = {});
engine::Text* AddText(engine::RectTransform* rect, const std::string& text, int fontSize,
                      const engine::Color& color, bool bold = false,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

}  // namespace UiBuilder
