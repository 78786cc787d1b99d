#include "engine/input/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// The colliders taking part, in the order they joined. A collider that leaves
// empties its slot (every davi's collider leaves when its diz is recycled, so
// a search and an erase per leave would cost the length of the list); the
// empty slots are squeezed out before the list is read, and whenever they
// make up more than half of it.
struct ColliderList {
    std::vector<Collider2D*> slots;
    std::size_t vacant = 0;
};

ColliderList& Listed() {
    static ColliderList colliders;
    return colliders;
}

std::uint64_t& NextSerial() {
    static std::uint64_t serial = 0;
    return serial;
}

// Below this the plane's area is treated as gone: inverting it would only
// amplify rounding into far-off hits.
constexpr float MIN_DETERMINANT = 1e-12f;

}  // namespace

Collider2D::~Collider2D() {
    if (_listed)
        Leave();
}

void Collider2D::Join() {
    ColliderList& list = Listed();
    if (list.vacant * 2 > list.slots.size())
        Compact();
    _listSlot = list.slots.size();
    list.slots.push_back(this);
}

void Collider2D::Leave() {
    ColliderList& list = Listed();
    list.slots[_listSlot] = nullptr;
    ++list.vacant;
    // Empty slots at the end need no squeezing later.
    while (!list.slots.empty() && !list.slots.back()) {
        list.slots.pop_back();
        --list.vacant;
    }
}

void Collider2D::Compact() {
    ColliderList& list = Listed();
    if (list.vacant == 0)
        return;
    std::size_t kept = 0;
    for (Collider2D* collider : list.slots) {
        if (!collider)
            continue;
        collider->_listSlot = kept;
        list.slots[kept++] = collider;
    }
    list.slots.resize(kept);
    list.vacant = 0;
}

void Collider2D::SetEnabled(bool enabled) {
    _enabled = enabled;
    Refresh();
}

const std::vector<Collider2D*>& Collider2D::ActiveColliders() {
    Compact();
    return Listed().slots;
}

bool Collider2D::WorldToLocal(const Vector2& world, Vector2& local) const {
    const Transform* transform = GetTransform();
    if (!transform)
        return false;
    // Only the xy part of the matrix matters: the shape lies in the local
    // plane z = 0 and is hit from the camera's side, so depth is ignored.
    const Matrix4x4& m = transform->LocalToWorldMatrix();
    const float a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
    const float determinant = a * d - b * c;
    if (!std::isfinite(determinant) || std::fabs(determinant) < MIN_DETERMINANT)
        return false;
    const float dx = world.x - m.m[0][3];
    const float dy = world.y - m.m[1][3];
    local = {(d * dx - b * dy) / determinant, (a * dy - c * dx) / determinant};
    return true;
}

void Collider2D::HandleActivated() {
    _active = true;
    Refresh();
}

void Collider2D::HandleDeactivated() {
    _active = false;
    Refresh();
}

void Collider2D::HandleDestroying() {
    _active = false;
    Refresh();
}

void Collider2D::Refresh() {
    const bool wanted = IsActiveAndEnabled();
    if (wanted == _listed)
        return;
    _listed = wanted;
    if (wanted) {
        _listedSerial = ++NextSerial();
        Join();
    } else {
        Leave();
    }
}

}  // namespace engine
