#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "board/level/SolvaneTheme.h"
#include "engine/math/Color.h"
#include "foundation/text/EnumNames.h"

// One world theme: the game background's template path and the colours the
// board and the UI are painted with.
struct ThemeInfo {
    enum class ThemeColourType : std::int32_t {
        BoardBackground = 0,
        BoardStroke = 1,
        MoveText = 2,
        UIBackground = 3,
    };

    SolvaneTheme theme = SolvaneTheme::World_01;
    std::string gameBackgroundPrefabPath;
    engine::Color boardBackgroundColour;
    engine::Color boardStrokeColour;
    engine::Color moveTextColour;
    engine::Color uiBackgroundColour;

    // The colour of a type; engine::ArgumentException "Unknown theme colour" for
    // a number that is no type.
    engine::Color GetColourValue(ThemeColourType type) const;
};

template <>
struct KeloUtilities::EnumNames<ThemeInfo::ThemeColourType> {
    using E = KeloUtilities::EnumEntry<ThemeInfo::ThemeColourType>;
    static constexpr std::array ENTRIES{
        E{ThemeInfo::ThemeColourType::BoardBackground, "BoardBackground"},
        E{ThemeInfo::ThemeColourType::BoardStroke, "BoardStroke"},
        E{ThemeInfo::ThemeColourType::MoveText, "MoveText"},
        E{ThemeInfo::ThemeColourType::UIBackground, "UIBackground"},
    };
};
