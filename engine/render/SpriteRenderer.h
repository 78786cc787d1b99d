#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode {
    Simple,  // the sprite at its own size
    Sliced,  // nine-sliced to Size(): borders keep their size, the middle stretches
};

// Draws a sprite at its object's transform, tinted by a colour (alpha
// included) and optionally mirrored about its pivot.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    explicit SpriteRenderer(Sprite sprite);

    const Sprite& GetSprite() const { return _sprite; }
    // An empty sprite draws nothing.
    // Copying assigns into the kept sprite, so its path reuses the room it has: an
    // animator switching frames every few frames allocates nothing.
    void SetSprite(const Sprite& sprite) { _sprite = sprite; }
    void SetSprite(Sprite&& sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    SpriteDrawMode DrawMode() const { return _drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { _drawMode = mode; }
    // The drawn size in world units in sliced mode; (0, 0) means the sprite's own.
    Vector2 Size() const { return _size; }
    void SetSize(const Vector2& size) { _size = size; }

    void Render(RenderContext& context) override;

private:
    Sprite _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    Vector2 _size;
};

}  // namespace engine
