/*
 * Defines the colour sets as stored numbers and pairs each with its text name.
 */
#pragma once

#include <array>

#include "foundation/text/EnumNames.h"

// The colour set a level's new davi are drawn from.
enum class SpawnOption : int {
    // The number in a name is not its value: StandardColors_4 is stored as 0.
    StandardColors_4 = 0,
    StandardColors_5 = 1,
    StandardColors_6 = 2,
};

template <>
struct KeloUtilities::EnumNames<SpawnOption> {
    using E = KeloUtilities::EnumEntry<SpawnOption>;
    static constexpr std::array ENTRIES{
        E{SpawnOption::StandardColors_4, "StandardColors_4"},
        E{SpawnOption::StandardColors_5, "StandardColors_5"},
        E{SpawnOption::StandardColors_6, "StandardColors_6"},
    };
};
