/*
 * Holds the home screen's UI manager for callers and starts the map music, from the accepted root
 * instance only.
 */
#include "flow/scenes/HomeSceneDelegate.h"

#include "flow/audio/AudioPlayer.h"
#include "home/screen/HomeSceneUIManager.h"

void HomeSceneDelegate::SetUIManager(HomeSceneUIManager* uiManager) {
    _homeSceneUIManager = uiManager;
}

void HomeSceneDelegate::Start() {
    if (!IsInstance())
        return;
    // Without an audio player the scene simply starts with no music.
    if (AudioPlayer* audio = AudioPlayer::Instance())
        audio->PlayMusicMap();
}
