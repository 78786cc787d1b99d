#pragma once

namespace KeloUtilities {

// The slider limits an editing tool offers for a MinMaxRangeFloat or MinMaxRangeInt field.
// A type declares one next to the field it describes:
//
//     static constexpr MinMaxRangeAttribute WAIT_LIMITS{0.0f, 30.0f};
//     MinMaxRangeFloat wait;
struct MinMaxRangeAttribute {
    float minLimit = 0.0f;
    float maxLimit = 0.0f;

    constexpr MinMaxRangeAttribute(float minLimitValue, float maxLimitValue)
        : minLimit(minLimitValue), maxLimit(maxLimitValue) {}
};

}  // namespace KeloUtilities
