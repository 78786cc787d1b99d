#pragma once

#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

// A picture cut from a texture, as plain data.
//
// `rect` is in texture pixels with the origin at the texture's top-left corner
// and y growing down (as image files are laid out); an empty rect means the
// whole texture. `pivot` is the sprite's origin as a fraction of the rect, with
// (0, 0) its bottom-left and (0.5, 0.5) its centre. `border` gives the slices
// of a nine-sliced sprite in pixels as (left, bottom, right, top).
struct Sprite {
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    std::string texturePath;  // a resource path, e.g. "Sprites/Shapes/Circle"
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
    Vector4 border;

    // The whole texture at `path`.
    static Sprite FromTexture(std::string path, float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT);

    bool IsEmpty() const { return texturePath.empty(); }
    bool HasRect() const { return rect.width > 0.0f && rect.height > 0.0f; }
    // The rect actually cut from a texture of the given size.
    Rect ResolvedRect(float textureWidth, float textureHeight) const;
};

bool operator==(const Sprite& a, const Sprite& b);
inline bool operator!=(const Sprite& a, const Sprite& b) {
    return !(a == b);
}

}  // namespace engine
