/*
 * Holds a mask's shape, decides which renderers its range covers and draws the shape through the
 * render context. Setting one shape selects it and leaves the other's data stored but unused. The
 * range test needs the layers' current sort values, so it depends on SortingLayers.
 */
#include "engine/render/SpriteMask.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteGeometry.h"

namespace engine {

namespace {

// Pairs compare by layer value first and by order only within equal values. The value is looked up
// on each call, so a redefined layer order takes effect at once.
std::pair<int, int> Position(int layerId, int order) {
    return {SortingLayers::ValueOf(layerId), order};
}

}  // namespace

void SpriteMask::SetRectangle(const Vector2& size, const Vector2& pivot) {
    _shape = Shape::Rectangle;
    _rectangleSize = size;
    _rectanglePivot = pivot;
}

void SpriteMask::SetSprite(Sprite sprite) {
    _shape = Shape::Sprite;
    _sprite = std::move(sprite);
}

void SpriteMask::SetCustomRange(SortingPoint back, SortingPoint front) {
    _customRange = true;
    _back = back;
    _front = front;
}

bool SpriteMask::Affects(const Renderer& renderer) const {
    if (!_customRange)
        return true;
    const auto position = Position(renderer.SortingLayerID(), renderer.SortingOrder());
    // With both bounds in one layer, back order 0 and front order 5, a renderer at 0 is left out
    // and those at 1 to 5 are masked.
    return Position(_back.layerId, _back.order) < position &&
           position <= Position(_front.layerId, _front.order);
}

void SpriteMask::RenderShape(RenderContext& context) const {
    const Matrix4x4& localToWorld = GetTransform()->LocalToWorldMatrix();
    if (_shape == Shape::Rectangle) {
        // A 2x4 rectangle with pivot (0.5, 0.5) spans (-1, -2) to (1, 2).
        const Vector2 min{-_rectanglePivot.x * _rectangleSize.x,
                          -_rectanglePivot.y * _rectangleSize.y};
        const Vector2 max = min + _rectangleSize;
        Mesh& mesh = context.Scratch();
        mesh.AddQuad({{min.x, min.y, 0.0f}}, {{max.x, min.y, 0.0f}}, {{max.x, max.y, 0.0f}},
                     {{min.x, max.y, 0.0f}});
        context.Draw({}, BlendMode::Alpha, mesh, localToWorld);
        return;
    }
    if (_sprite.IsEmpty())
        return;
    const std::optional<TextureInfo> texture = context.Texture(_sprite.texturePath);
    if (!texture)
        return;
    Mesh& mesh = context.Scratch();
    // Default options mean no slicing, so the sprite's border has no effect on the mask.
    SpriteGeometry::Append(mesh, _sprite, *texture, {});
    context.Draw(_sprite.texturePath, BlendMode::Alpha, mesh, localToWorld);
}

}  // namespace engine
