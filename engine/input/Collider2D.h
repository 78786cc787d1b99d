#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

// A 2D shape on a scene object that pointers can hit. The shape is given in the
// object's local space and follows its transform (position, rotation, scale)
// in the xy plane. Only enabled colliders on objects active in the hierarchy
// take part; they keep themselves on a list so a hit test does not search the
// scenes.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const { return _enabled && _active; }

    Vector2 Offset() const { return _offset; }
    void SetOffset(const Vector2& offset) { _offset = offset; }

    // Whether the world point lies inside the shape (edges count as inside).
    // The enabled flag is not consulted: this is the shape alone.
    virtual bool OverlapPoint(const Vector2& world) const = 0;

    // Every collider that takes part, in the order they joined.
    static const std::vector<Collider2D*>& ActiveColliders();
    // Counts up each time a collider joins the list: a later joiner has a
    // higher number, which breaks ties in the hit order.
    std::uint64_t ListedSerial() const { return _listedSerial; }

protected:
    Collider2D() = default;

    // Maps a world point into the object's local xy plane through the inverse
    // of its local-to-world matrix; false when the plane is flattened.
    bool WorldToLocal(const Vector2& world, Vector2& local) const;

    void HandleActivated() override;
    void HandleDeactivated() override;
    void HandleDestroying() override;

private:
    void Refresh();
    void Join();
    void Leave();
    static void Compact();

    Vector2 _offset;
    bool _enabled = true;
    bool _active = false;
    bool _listed = false;
    std::uint64_t _listedSerial = 0;
    // Where the collider stands on the list while listed.
    std::size_t _listSlot = 0;
};

}  // namespace engine
