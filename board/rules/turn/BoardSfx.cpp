#include "board/rules/turn/BoardSfx.h"

#include "engine/audio/Audio.h"
#include "foundation/text/EnumUtils.h"

namespace {

constexpr const char* SOUND_FOLDER = "Audio/";
constexpr const char* SOUND_GROUP = "SFX";

}  // namespace

std::string BoardSfxClipPath(BoardSfx sfx) {
    return SOUND_FOLDER + KeloUtilities::EnumUtils::ToString(sfx);
}

void PlayBoardSfx(BoardSfx sfx) {
    engine::IAudio& audio = engine::Audio::Get();
    if (const auto clip = audio.LoadClip(BoardSfxClipPath(sfx)))
        audio.PlayOneShot(*clip, SOUND_GROUP, 1.0f);
}
