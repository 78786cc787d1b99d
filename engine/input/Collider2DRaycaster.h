#pragma once

#include <cstdint>

#include "engine/input/IPointerRaycaster.h"

namespace engine {

class Collider2D;

// Hits the 2D colliders at the pointer's world position. Of several that
// contain the point, the topmost wins: the higher sorting layer value, then the
// higher order in the layer (from an IHitOrder component on the collider's
// object; none counts as 0, 0), then the nearer to the camera (the lower world
// z of the collider's transform: cameras look along +z), then the collider that
// most recently started taking part.
class Collider2DRaycaster final : public IPointerRaycaster {
public:
    static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;

    GameObject* Raycast(const Vector2& screen, const Vector2& world) override;

    // The topmost collider containing the world point, or null.
    Collider2D* TopmostAt(const Vector2& world) const;

    // Objects on layers outside the mask are not hit. Layers outside 0..31 are
    // never in it.
    std::uint32_t LayerMask() const { return _layerMask; }
    void SetLayerMask(std::uint32_t mask) { _layerMask = mask; }

private:
    bool InMask(int layer) const;

    std::uint32_t _layerMask = ALL_LAYERS;
};

}  // namespace engine
