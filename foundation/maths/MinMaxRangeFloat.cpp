/*
 * Interpolates and draws between the two ends, leaving the clamping of t and the random choice to
 * the engine.
 */
#include "foundation/maths/MinMaxRangeFloat.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"

namespace KeloUtilities {

float MinMaxRangeFloat::Lerp(float t) const {
    return rangeStart + (rangeEnd - rangeStart) * engine::Mathf::Clamp01(t);
}

float MinMaxRangeFloat::GetRandomValue() const {
    return engine::Random::Range(rangeStart, rangeEnd);
}

}  // namespace KeloUtilities
