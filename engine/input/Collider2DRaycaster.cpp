/*
 * Finds the frontmost collider under a world point. It scans the active colliders, drops those
 * outside the layer mask or not covering the point, and keeps the one with the greatest key:
 * sorting layer, sorting order, nearness in z, then joining serial. Raycast hands back that
 * collider's object and ignores its first point.
 */
#include "engine/input/Collider2DRaycaster.h"

#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Collider2D.h"
#include "engine/input/IHitOrder.h"

namespace engine {

namespace {

struct HitKey {
    HitOrder order;
    float z = 0.0f;
    std::uint64_t serial = 0;
};

HitKey KeyOf(const Collider2D& collider) {
    HitKey key;
    // Objects without an IHitOrder component keep the default order and compete on that.
    if (const auto* source = collider.GetGameObject()->GetComponent<IHitOrder>())
        key.order = source->GetHitOrder();
    key.z = collider.GetTransform()->Position().z;
    key.serial = collider.ListedSerial();
    return key;
}

// True when `a` is drawn in front of `b`.
bool InFront(const HitKey& a, const HitKey& b) {
    // Negated z: the nearer (lower z) compares as the greater.
    return std::tuple(a.order.sortingLayerValue, a.order.sortingOrder, -a.z, a.serial) >
           std::tuple(b.order.sortingLayerValue, b.order.sortingOrder, -b.z, b.serial);
}

}  // namespace

GameObject* Collider2DRaycaster::Raycast(const Vector2&, const Vector2& world) {
    Collider2D* collider = TopmostAt(world);
    return collider ? collider->GetGameObject() : nullptr;
}

Collider2D* Collider2DRaycaster::TopmostAt(const Vector2& world) const {
    Collider2D* best = nullptr;
    HitKey bestKey;
    for (Collider2D* collider : Collider2D::ActiveColliders()) {
        if (!collider->IsAlive() || !InMask(collider->GetGameObject()->Layer()))
            continue;
        if (!collider->OverlapPoint(world))
            continue;
        const HitKey key = KeyOf(*collider);
        // `bestKey` means nothing until a first hit is stored, hence the null test first.
        if (!best || InFront(key, bestKey)) {
            best = collider;
            bestKey = key;
        }
    }
    return best;
}

bool Collider2DRaycaster::InMask(int layer) const {
    // The range test must come first: shifting a 32-bit value by a negative count or by 32 and
    // more is undefined. Layer 3 tests bit value 8.
    return layer >= 0 && layer < 32 && (_layerMask & (1u << layer)) != 0;
}

}  // namespace engine
