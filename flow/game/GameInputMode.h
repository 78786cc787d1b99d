#pragma once

#include <array>

#include "foundation/text/EnumNames.h"

// What the player's touches mean at the moment. Spelled GameInputManager::InputMode by its
// users; it stands alone so that IInputModeAware can name it without the manager.
enum class GameInputMode : int {
    NotInitialized = 0,
    PlayMode = 1,
    LockedMode = 2,
    IgpuClawSelectionMode = 3,
    IgpuLaserGunSelectionMode = 4,
    TutorialMode = 5,
};

template <>
struct KeloUtilities::EnumNames<GameInputMode> {
    using E = KeloUtilities::EnumEntry<GameInputMode>;
    static constexpr std::array ENTRIES{
        E{GameInputMode::NotInitialized, "NotInitialized"},
        E{GameInputMode::PlayMode, "PlayMode"},
        E{GameInputMode::LockedMode, "LockedMode"},
        E{GameInputMode::IgpuClawSelectionMode, "IgpuClawSelectionMode"},
        E{GameInputMode::IgpuLaserGunSelectionMode, "IgpuLaserGunSelectionMode"},
        E{GameInputMode::TutorialMode, "TutorialMode"},
    };
};
