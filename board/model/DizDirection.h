#pragma once

#include <array>

#include "foundation/text/EnumNames.h"

// The orientation of a diz in content (a meteor's attack line) and of the last swipe.
enum class DizDirection : int {
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Cross = 3,
};

template <>
struct KeloUtilities::EnumNames<DizDirection> {
    using E = KeloUtilities::EnumEntry<DizDirection>;
    static constexpr std::array ENTRIES{
        E{DizDirection::None, "None"},
        E{DizDirection::Horizontal, "Horizontal"},
        E{DizDirection::Vertical, "Vertical"},
        E{DizDirection::Cross, "Cross"},
    };
};
