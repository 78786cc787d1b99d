#pragma once

#include <array>
#include <cstdint>

#include "board/model/FlagOperators.h"
#include "foundation/text/EnumNames.h"

// The colour of a diz as one bit per colour, so that sets of colours are plain masks. The
// values are stored in level content and goals. Value 1 is unused.
enum class DizColor : std::int32_t {
    None = 0,    // colourless davi, tiles and spaces
    Random = 2,  // placeholder in content: a colour of the level is drawn when the diz is made
    Red = 4,
    Green = 8,
    Blue = 16,
    Yellow = 32,
    Purple = 64,
    Cyan = 128,
    NORMAL_COLORS = 252,
    ALL_COLORS = -1,  // every bit: matches any real colour
};

template <>
struct EnableFlagOperators<DizColor> : std::true_type {};

// True when both are coloured and share a bit: ALL_COLORS goes with every colour but None,
// and Random only with Random and ALL_COLORS. Every colour rule goes through this.
constexpr bool AreDizColorsCompatible(DizColor colorA, DizColor colorB) {
    return colorA != DizColor::None && colorB != DizColor::None && SharesAnyFlag(colorA, colorB);
}

template <>
struct KeloUtilities::EnumNames<DizColor> {
    using E = KeloUtilities::EnumEntry<DizColor>;
    static constexpr bool IS_FLAGS = true;
    static constexpr std::array ENTRIES{
        E{DizColor::None, "None"},
        E{DizColor::Random, "Random"},
        E{DizColor::Red, "Red"},
        E{DizColor::Green, "Green"},
        E{DizColor::Blue, "Blue"},
        E{DizColor::Yellow, "Yellow"},
        E{DizColor::Purple, "Purple"},
        E{DizColor::Cyan, "Cyan"},
        E{DizColor::NORMAL_COLORS, "NORMAL_COLORS"},
        E{DizColor::ALL_COLORS, "ALL_COLORS"},
    };
};
