#include "flow/scenes/HomeSceneDelegate.h"

#if __has_include("flow/audio/AudioPlayer.h")
#include "flow/audio/AudioPlayer.h"
#define G3_HAS_AUDIO 1
#endif
#include "home/screen/HomeSceneUIManager.h"

void HomeSceneDelegate::SetUIManager(HomeSceneUIManager* uiManager) {
    _homeSceneUIManager = uiManager;
}

void HomeSceneDelegate::Start() {
    if (!IsInstance())
        return;
#ifdef G3_HAS_AUDIO
    if (AudioPlayer* audio = AudioPlayer::Instance())
        audio->PlayMusicMap();
#endif
}
