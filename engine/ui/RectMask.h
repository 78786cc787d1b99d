#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform;

// Clips the maskable graphics below it (and on its own object) to its
// rectangle, and keeps pointers from hitting what lies outside it. Masks nest:
// a graphic shows only inside every enabled mask above it. Clipping cuts the
// triangles themselves, so it works with any backend and at any rotation.
class RectMask : public Behaviour {
public:
    RectTransform* GetRectTransform() const;
    // Whether a world point lies inside the rectangle (edges included).
    bool ContainsWorldPoint(const Vector3& world) const;
};

}  // namespace engine
