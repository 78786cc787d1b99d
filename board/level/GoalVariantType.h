#pragma once

#include <array>

#include "foundation/text/EnumNames.h"

// How a goal counts cleared items. 0 is no variant: such a goal counts nothing.
enum class GoalVariantType : int {
    ByColor = 1,
    ByBoardItemType = 2,
};

template <>
struct KeloUtilities::EnumNames<GoalVariantType> {
    using E = KeloUtilities::EnumEntry<GoalVariantType>;
    static constexpr std::array ENTRIES{
        E{GoalVariantType::ByColor, "ByColor"},
        E{GoalVariantType::ByBoardItemType, "ByBoardItemType"},
    };
};
