#pragma once

#include "board/model/DizColor.h"

// Set tests on colour masks.
class DizColorHelpers {
public:
    DizColorHelpers() = delete;

    // True when every bit of `other` is set in `type`; containing None is always true.
    static constexpr bool ContainsAll(DizColor type, DizColor other) {
        return ToBits(other & ~type) == 0;
    }

    // True when the two share a bit; false whenever either is None.
    static constexpr bool ContainsAny(DizColor type, DizColor other) {
        return SharesAnyFlag(type, other);
    }
};
