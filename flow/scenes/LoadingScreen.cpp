/*
 * Passes the named events of the loading animation up to the LoadSceneDelegate found at start,
 * which raises the process-wide events and lets the hide begin.
 */
#include "flow/scenes/LoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/scenes/LoadSceneDelegate.h"

void LoadingScreen::Start() {
    // Until this lookup has succeeded, both completion methods do nothing, so the loading sequence
    // would stop at the reveal.
    _loadSceneDelegate = GetGameObject()->GetComponentInParent<LoadSceneDelegate>();
    if (!_loadSceneDelegate)
        engine::Log::Error(NO_DELEGATE_ERROR);
}

void LoadingScreen::OnRevealAnimationComplete() {
    if (LoadSceneDelegate* root = _loadSceneDelegate.Get())
        root->OnLoadingScreenReady();
}

void LoadingScreen::OnHideAnimationComplete() {
    if (LoadSceneDelegate* root = _loadSceneDelegate.Get())
        root->OnLoadingSceneHideComplete();
}

void LoadingScreen::OnAnimationEvent(const std::string& name) {
    // Names other than these two are ignored, so clips may carry further events.
    if (name == REVEAL_COMPLETE_EVENT) {
        OnRevealAnimationComplete();
    } else if (name == HIDE_COMPLETE_EVENT) {
        OnHideAnimationComplete();
    }
}
