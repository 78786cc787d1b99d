#pragma once

#include <string>

#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class LoadSceneDelegate;

// The covering panel of the loading scene, on the object of the loading
// animator: the events at the ends of its reveal and hide clips reach the
// scene's LoadSceneDelegate above it.
class LoadingScreen : public engine::Behaviour, public engine::IAnimationEventReceiver {
public:
    static constexpr const char* REVEAL_COMPLETE_EVENT = "OnRevealAnimationComplete";
    static constexpr const char* HIDE_COMPLETE_EVENT = "OnHideAnimationComplete";
    static constexpr const char* NO_DELEGATE_ERROR =
        "LoadingScreen NEEDS to be a child of the LoadSceneDelegate.";

    void OnRevealAnimationComplete();
    void OnHideAnimationComplete();

    void OnAnimationEvent(const std::string& name) override;

protected:
    void Start() override;

private:
    engine::Ref<LoadSceneDelegate> _loadSceneDelegate;
};
