#pragma once

#include <cstdint>

#include "foundation/singletons/Singleton.h"

// The game's sound effects by id; a clip's resource name is its id's name.
class AudioPlayer : public Singleton<AudioPlayer> {
public:
    static constexpr const char* FULL_TYPE_NAME = "AudioPlayer";

    enum class SFX_IDs : int32_t {
        Button_Click,
        Goal_Complete,
        Moves_Low,
        PopUp_IncomingMission,
        PopUp_OutOfMoves,
        PopUp_MissionAccomplished,
        ClawIGPU_Activate,
        ClawIGPU_Deactivate,
        RaygunIGPU_Activate,
        RaygunIGPU_Deactivate,
    };

    void PlaySFX(SFX_IDs id);
};
