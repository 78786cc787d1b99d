#pragma once

namespace engine {

// Where an object stands in the draw order, for deciding which of several
// overlapping colliders a pointer hits: the higher sorting layer value wins,
// then the higher order in the layer. A component on a collider's object (a
// sprite renderer) provides it; an object without one counts as layer value 0,
// order 0.
struct HitOrder {
    // The sorting layer's value (SortingLayers::ValueOf), not its id.
    int sortingLayerValue = 0;
    int sortingOrder = 0;
};

class IHitOrder {
public:
    virtual ~IHitOrder() = default;
    virtual HitOrder GetHitOrder() const = 0;
};

}  // namespace engine
