#pragma once

#include "engine/math/Vector3.h"

namespace KeloUtilities::Geometry {

// A half-line from origin along direction. The direction need not be of unit length: the
// geometry that takes a ray gives the same points for any positive scale of it.
struct Ray {
    engine::Vector3 origin;
    engine::Vector3 direction;

    constexpr Ray() = default;
    constexpr Ray(const engine::Vector3& originValue, const engine::Vector3& directionValue)
        : origin(originValue), direction(directionValue) {}

    constexpr engine::Vector3 GetPoint(float distance) const {
        return origin + direction * distance;
    }
};

}  // namespace KeloUtilities::Geometry
