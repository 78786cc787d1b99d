#include "flow/scenes/HomeSceneDelegate.h"

#include "flow/audio/AudioPlayer.h"
#include "home/screen/HomeSceneUIManager.h"

namespace {

// The map and game music come with the full audio player; until it is there
// the scene plays none.
template <typename Audio>
void PlayMapMusic(Audio* audio) {
    if constexpr (requires(Audio * a) { a->PlayMusicMap(); })
        audio->PlayMusicMap();
}

}  // namespace

void HomeSceneDelegate::SetUIManager(HomeSceneUIManager* uiManager) {
    _homeSceneUIManager = uiManager;
}

void HomeSceneDelegate::Start() {
    if (!IsInstance())
        return;
    if (AudioPlayer* audio = AudioPlayer::Instance())
        PlayMapMusic(audio);
}
