#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

// The root of the loading scene. It turns the ends of the loading animation's
// reveal and hide into two process-wide events: the screen is covered (the
// scenes behind it may be swapped), and the screen is clear again (the new
// scene may start its work).
class LoadSceneDelegate : public engine::Behaviour {
public:
    static constexpr const char* CAN_HIDE_TRIGGER = "CanHide";

    using LoadSceneEvent = engine::Event<>;

    // Listeners run in the order they subscribed.
    static LoadSceneEvent& LoadSceneShowComplete();
    static LoadSceneEvent& LoadSceneHideComplete();

    void SetAnimator(engine::Animator* animator);
    engine::Animator* GetAnimator() const { return _animator.Get(); }

    // The reveal has ended: LoadSceneShowComplete, then the animation may go on
    // to its hide.
    void OnLoadingScreenReady();
    // The hide has ended: LoadSceneHideComplete.
    void OnLoadingSceneHideComplete();

private:
    engine::Ref<engine::Animator> _animator;
};
