#include "flow/scenes/LoadSceneDelegate.h"

#include "engine/animation/Animator.h"

LoadSceneDelegate::LoadSceneEvent& LoadSceneDelegate::LoadSceneShowComplete() {
    // Never destroyed: objects that unsubscribe while the process exits may
    // outlive every static.
    static auto* event = new LoadSceneEvent();
    return *event;
}

LoadSceneDelegate::LoadSceneEvent& LoadSceneDelegate::LoadSceneHideComplete() {
    // Never destroyed: objects that unsubscribe while the process exits may
    // outlive every static.
    static auto* event = new LoadSceneEvent();
    return *event;
}

void LoadSceneDelegate::SetAnimator(engine::Animator* animator) {
    _animator = animator;
}

void LoadSceneDelegate::OnLoadingScreenReady() {
    LoadSceneShowComplete().Raise();
    if (engine::Animator* animator = _animator.Get())
        animator->SetTrigger(CAN_HIDE_TRIGGER);
}

void LoadSceneDelegate::OnLoadingSceneHideComplete() {
    LoadSceneHideComplete().Raise();
}
