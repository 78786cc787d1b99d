/*
 * Builds a new vector from the replacement coordinates and the argument's remaining ones, leaving
 * the argument unchanged: SetXY of {1, 2, 3} with 7 and 8 gives {7, 8, 3}.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace KeloUtilities {

// Copies of vectors with some coordinates replaced.
class VectorExtensions {
public:
    VectorExtensions() = delete;

    static constexpr engine::Vector3 SetXY(const engine::Vector3& vector, float newXPos,
                                           float newYPos) {
        return {newXPos, newYPos, vector.z};
    }
    static constexpr engine::Vector3 SetZ(const engine::Vector3& vector, float newZPos) {
        return {vector.x, vector.y, newZPos};
    }
};

}  // namespace KeloUtilities
