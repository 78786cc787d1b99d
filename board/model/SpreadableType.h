#pragma once

#include <array>

#include "foundation/text/EnumNames.h"

// What a breaking diz or a power-up spreads over the spaces it touches.
enum class SpreadableType : int {
    Soil = 0,
    Grass = 1,
    GrassedPowerUp = 2,
};

template <>
struct KeloUtilities::EnumNames<SpreadableType> {
    using E = KeloUtilities::EnumEntry<SpreadableType>;
    static constexpr std::array ENTRIES{
        E{SpreadableType::Soil, "Soil"},
        E{SpreadableType::Grass, "Grass"},
        E{SpreadableType::GrassedPowerUp, "GrassedPowerUp"},
    };
};
