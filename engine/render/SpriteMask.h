#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/RegisteredComponent.h"
#include "engine/render/Sprite.h"

namespace engine {

class RenderContext;
class Renderer;

// A shape that renderers with a mask interaction are clipped to: a rectangle,
// or the opaque pixels of a sprite (soft edges mask softly). Masks are never
// drawn themselves. All active masks seen by a camera act together, as one
// union; a mask with a custom range acts only on renderers whose sorting
// position lies after its back bound and up to its front bound.
class SpriteMask : public RegisteredComponent<SpriteMask> {
public:
    enum class Shape { Rectangle, Sprite };

    // A sorting position: a sorting layer and an order in it.
    struct SortingPoint {
        int layerId = 0;
        int order = 0;
    };

    Shape GetShape() const { return _shape; }
    // A rectangle of `size` world units (before the object's scale) placed
    // by `pivot` as a sprite is: (0.5, 0.5) centres it on the object.
    void SetRectangle(const Vector2& size, const Vector2& pivot = {0.5f, 0.5f});
    Vector2 RectangleSize() const { return _rectangleSize; }
    Vector2 RectanglePivot() const { return _rectanglePivot; }
    // A sprite-shaped mask; an empty sprite masks nothing.
    void SetSprite(Sprite sprite);
    const Sprite& GetSprite() const { return _sprite; }

    bool IsCustomRangeActive() const { return _customRange; }
    void SetCustomRange(SortingPoint back, SortingPoint front);
    void ClearCustomRange() { _customRange = false; }
    // Whether this mask acts on `renderer` (its range; not its interaction).
    bool Affects(const Renderer& renderer) const;

    // Draws the mask's coverage through the context. Called by the draw pass.
    void RenderShape(RenderContext& context) const;

private:
    Shape _shape = Shape::Rectangle;
    Vector2 _rectangleSize{1.0f, 1.0f};
    Vector2 _rectanglePivot{0.5f, 0.5f};
    Sprite _sprite;
    bool _customRange = false;
    SortingPoint _back;
    SortingPoint _front;
};

}  // namespace engine
