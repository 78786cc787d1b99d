#pragma once

#include <array>
#include <cstdint>

#include "foundation/text/EnumNames.h"

// The kinds of in-game power-up, used from the game screen's buttons. Spelled
// IgpuInventory::IGPUType by its users; it stands alone so that the board can name a kind
// without the inventory. The numbers are stored ("IGPUs"), so they may not change.
enum class IGPUType : std::int32_t {
    None = 0,
    Claw = 1,
    LaserGun = 2,
    Eclipse = 3,  // a kind only: nothing grants or spends it
};

template <>
struct KeloUtilities::EnumNames<IGPUType> {
    using E = KeloUtilities::EnumEntry<IGPUType>;
    static constexpr std::array ENTRIES{
        E{IGPUType::None, "None"},
        E{IGPUType::Claw, "Claw"},
        E{IGPUType::LaserGun, "LaserGun"},
        E{IGPUType::Eclipse, "Eclipse"},
    };
};
