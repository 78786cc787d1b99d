#pragma once

#include <tuple>

#include "foundation/json/JsonField.h"

namespace KeloUtilities {

// An integer range for configuration fields. The end is exclusive when drawing. Nothing keeps
// rangeStart below rangeEnd.
class MinMaxRangeInt {
public:
    int rangeStart = 0;
    int rangeEnd = 0;

    constexpr MinMaxRangeInt() = default;
    constexpr MinMaxRangeInt(int start, int end) : rangeStart(start), rangeEnd(end) {}
    // A range with start and end both i; lets a plain number stand where a range is expected.
    constexpr MinMaxRangeInt(int i) : rangeStart(i), rangeEnd(i) {}  // NOLINT: implicit

    // Wraps like 32-bit integer arithmetic when the ends are further apart than an int holds.
    constexpr int rangeSize() const {
        return static_cast<int>(static_cast<unsigned>(rangeEnd) -
                                static_cast<unsigned>(rangeStart));
    }
    // A value in [rangeStart, rangeEnd) from the shared generator; rangeStart when both are
    // equal.
    int GetRandomValue() const;

    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("rangeStart", &MinMaxRangeInt::rangeStart),
                          JsonField("rangeEnd", &MinMaxRangeInt::rangeEnd)};
    }

    friend constexpr bool operator==(const MinMaxRangeInt&, const MinMaxRangeInt&) = default;
};

}  // namespace KeloUtilities
