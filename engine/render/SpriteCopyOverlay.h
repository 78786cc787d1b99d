#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class SpriteRenderer;

// Draws a copy of another object's sprite over it. The overlay's object has a
// sprite renderer of its own, which takes the source's picture, colour,
// mirroring, draw mode, masking and sorting layer, and an order above the
// source's (never below `minimumSortingOrder`), so the copy shows on top of
// the source however that one is sorted: a flash or a flying copy can then
// play over a board item without touching the item itself.
//
// The copy is a snapshot: later changes to the source do not follow it. When
// the overlay's object is disabled (returned to its pool, say) the copy is
// dropped, so a reused overlay never shows the picture of its last source.
class SpriteCopyOverlay : public Behaviour {
public:
    static constexpr int ORDERS_ABOVE_SOURCE = 1;

    // The lowest order the copy draws at, e.g. the order of the board's effects.
    int minimumSortingOrder = 0;

    // Takes the look of `source`; returns false, and leaves the overlay empty,
    // when the source shows no sprite.
    bool CopyFrom(const SpriteRenderer& source);
    // CopyFrom, then puts the overlay at the source's world position moved
    // `towardViewer` units nearer to the camera (the view looks along +z).
    bool PlaceOver(const SpriteRenderer& source, float towardViewer);
    // Drops the copy: the overlay draws nothing until the next copy.
    void Clear();
    bool HasCopy() const;

    // The renderer that draws the copy (added to the object on first use).
    SpriteRenderer* Renderer();

protected:
    void OnDisable() override;

private:
    Ref<SpriteRenderer> _renderer_;
};

}  // namespace engine
