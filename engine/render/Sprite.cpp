/*
 * Builds a sprite from a texture path, resolves which pixels it cuts and compares sprites field by
 * field.
 */
#include "engine/render/Sprite.h"

#include <utility>

namespace engine {

Sprite Sprite::FromTexture(std::string path, float pixelsPerUnit) {
    // `rect` is left at its default, the empty one that ResolvedRect turns into the whole texture.
    Sprite sprite;
    sprite.texturePath = std::move(path);
    sprite.pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

Rect Sprite::ResolvedRect(float textureWidth, float textureHeight) const {
    return HasRect() ? rect : Rect(0.0f, 0.0f, textureWidth, textureHeight);
}

bool operator==(const Sprite& a, const Sprite& b) {
    return a.texturePath == b.texturePath && a.rect == b.rect && a.pivot == b.pivot &&
           a.pixelsPerUnit == b.pixelsPerUnit && a.border == b.border;
}

}  // namespace engine
