#pragma once

#include <array>

#include "foundation/text/EnumNames.h"

// The colour theme of a world. The theme controller of the game flow speaks of the same
// values; world content stores them.
enum class SolvaneTheme : int {
    World_01 = 1,
    World_02 = 2,
    World_03 = 3,
};

template <>
struct KeloUtilities::EnumNames<SolvaneTheme> {
    using E = KeloUtilities::EnumEntry<SolvaneTheme>;
    static constexpr std::array ENTRIES{
        E{SolvaneTheme::World_01, "World_01"},
        E{SolvaneTheme::World_02, "World_02"},
        E{SolvaneTheme::World_03, "World_03"},
    };
};
