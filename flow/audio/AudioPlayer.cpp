#include "flow/audio/AudioPlayer.h"

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

namespace {

const char* NameOf(AudioPlayer::SFX_IDs id) {
    using S = AudioPlayer::SFX_IDs;
    switch (id) {
        case S::Button_Click:
            return "Button_Click";
        case S::Goal_Complete:
            return "Goal_Complete";
        case S::Moves_Low:
            return "Moves_Low";
        case S::PopUp_IncomingMission:
            return "PopUp_IncomingMission";
        case S::PopUp_OutOfMoves:
            return "PopUp_OutOfMoves";
        case S::PopUp_MissionAccomplished:
            return "PopUp_MissionAccomplished";
        case S::ClawIGPU_Activate:
            return "ClawIGPU_Activate";
        case S::ClawIGPU_Deactivate:
            return "ClawIGPU_Deactivate";
        case S::RaygunIGPU_Activate:
            return "RaygunIGPU_Activate";
        case S::RaygunIGPU_Deactivate:
            return "RaygunIGPU_Deactivate";
    }
    return "";
}

}  // namespace

void AudioPlayer::PlaySFX(SFX_IDs id) {
    const engine::AudioClip clip(std::string("SoundDesign/SFX/") + NameOf(id));
    engine::Audio::Get().PlayOneShot(clip, "SFX", 1.0f);
}
