#include "engine/input/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

std::vector<Collider2D*>& Listed() {
    static std::vector<Collider2D*> colliders;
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
        std::erase(Listed(), this);
}

void Collider2D::SetEnabled(bool enabled) {
    _enabled = enabled;
    Refresh();
}

const std::vector<Collider2D*>& Collider2D::ActiveColliders() {
    return Listed();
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
        Listed().push_back(this);
    } else {
        std::erase(Listed(), this);
    }
}

}  // namespace engine
