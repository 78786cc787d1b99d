/*
 * Draws an integer between the ends through the engine's shared generator.
 */
#include "foundation/maths/MinMaxRangeInt.h"

#include "engine/core/Random.h"

namespace KeloUtilities {

int MinMaxRangeInt::GetRandomValue() const {
    return engine::Random::Range(rangeStart, rangeEnd);
}

}  // namespace KeloUtilities
