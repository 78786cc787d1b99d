#pragma once

#include <tuple>

#include "foundation/json/JsonField.h"

namespace KeloUtilities {

// A float range for configuration fields, such as the wait before hints appear. Nothing keeps
// rangeStart below rangeEnd: a reversed range still lerps and draws between its two ends, but
// IsValueInRange holds for no value.
class MinMaxRangeFloat {
public:
    float rangeStart = 0.0f;
    float rangeEnd = 0.0f;

    constexpr MinMaxRangeFloat() = default;
    constexpr MinMaxRangeFloat(float start, float end) : rangeStart(start), rangeEnd(end) {}
    // A range holding the single value f; lets a plain number stand where a range is expected.
    constexpr MinMaxRangeFloat(float f) : rangeStart(f), rangeEnd(f) {}  // NOLINT: implicit

    constexpr float rangeSize() const { return rangeEnd - rangeStart; }
    // rangeStart + (rangeEnd - rangeStart) * t, with t clamped to [0, 1].
    float Lerp(float t) const;
    // A value in [rangeStart, rangeEnd], both ends included, from the shared generator.
    float GetRandomValue() const;
    constexpr bool IsValueInRange(float f) const { return rangeStart <= f && f <= rangeEnd; }

    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("rangeStart", &MinMaxRangeFloat::rangeStart),
                          JsonField("rangeEnd", &MinMaxRangeFloat::rangeEnd)};
    }

    friend constexpr bool operator==(const MinMaxRangeFloat&, const MinMaxRangeFloat&) = default;
};

}  // namespace KeloUtilities
