/*
 * Draws one sprite as a mesh under its object's world matrix and lets tweens reach its tint. Both
 * constructors make sure the tint accessors are registered. On a draw, the sprite's texture is
 * looked up for its size, geometry is built from the flip and slice settings, and the mesh goes to
 * the context.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/tween/TweenProperties.h"

namespace engine {

namespace {

// Tweens reach a sprite's tint by the names "color" and "alpha".
void RegisterTweenProperties() {
    // The initialiser of a local static runs once, so later sprites pay only for a check.
    static const bool registered = [] {
        TweenProperties::RegisterColor<SpriteRenderer>(
            "SpriteRenderer", [](const SpriteRenderer& sprite) { return sprite.GetColor(); },
            [](SpriteRenderer& sprite, const Color& color) { sprite.SetColor(color); });
        return true;
    }();
    (void)registered;
}

}  // namespace

SpriteRenderer::SpriteRenderer() {
    RegisterTweenProperties();
}

SpriteRenderer::SpriteRenderer(Sprite sprite) : _sprite(std::move(sprite)) {
    RegisterTweenProperties();
}

void SpriteRenderer::Render(RenderContext& context) {
    if (_sprite.IsEmpty())
        return;
    const std::optional<TextureInfo> texture = context.Texture(_sprite.texturePath);
    if (!texture)
        return;
    SpriteGeometry::Options options;
    options.flipX = _flipX;
    options.flipY = _flipY;
    if (_drawMode == SpriteDrawMode::Sliced) {
        // Both sides must be zero to select the natural size; (0, 2) is passed on as it stands.
        const bool ownSize = _size.x == 0.0f && _size.y == 0.0f;
        options.slicedSize = ownSize ? SpriteGeometry::NaturalSize(_sprite, *texture) : _size;
    }
    Mesh& mesh = context.Scratch();
    SpriteGeometry::Append(mesh, _sprite, *texture, options);
    context.Draw(_sprite.texturePath, GetBlendMode(), mesh, GetTransform()->LocalToWorldMatrix(),
                 _color);
}

}  // namespace engine
