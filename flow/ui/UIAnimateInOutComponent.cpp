/*
 * Runs the show and hide states and leaves the movement to a subclass. AnimateIn and AnimateOut
 * refuse what is already done or under way, cancel the opposite animation, store state and
 * callback, and only then call the Do method, because that may complete at once and the completion
 * reads the callback. Completion sets the resting state and runs the callback.
 */
#include "flow/ui/UIAnimateInOutComponent.h"

#include <utility>

#include "engine/core/GameObject.h"

void UIAnimateInOutComponent::Awake() {
    // With the state already In, AnimateIn refuses a later request from OnEnable, so the element
    // shows without animating.
    if (_startAnimatedIn) {
        CancelAnimateOut();
        _animationInOutState = AnimationInOutState::In;
    }
}

void UIAnimateInOutComponent::OnEnable() {
    if (_animateInOnEnable)
        AnimateIn(false, {});
}

void UIAnimateInOutComponent::OnDisable() {
    _animationInOutState = AnimationInOutState::Out;
}

bool UIAnimateInOutComponent::AnimateIn(bool snapIn, Callback onCompleteCallback) {
    if (IsAnimatingIn() || IsAnimatedIn())
        return false;
    if (IsAnimatingOut())
        CancelAnimateOut();
    _animationInOutState = AnimationInOutState::AnimatingIn;
    // The enable handling that this may run finds the state AnimatingIn and
    // starts no second animation.
    if (engine::GameObject* owner = GetGameObject())
        owner->SetActive(true);
    _onAnimationFinishedCallback = std::move(onCompleteCallback);
    DoAnimateIn(snapIn);
    return true;
}

bool UIAnimateInOutComponent::AnimateOut(bool snapOut, Callback onCompleteCallback) {
    if (IsAnimatedOut() || IsAnimatingOut())
        return false;
    if (IsAnimatingIn())
        CancelAnimateIn();
    _onAnimationFinishedCallback = std::move(onCompleteCallback);
    _animationInOutState = AnimationInOutState::AnimatingOut;
    DoAnimateOut(snapOut);
    return true;
}

void UIAnimateInOutComponent::OnAnimateInCompleted() {
    _animationInOutState = AnimationInOutState::In;
    RunCallback();
}

void UIAnimateInOutComponent::OnAnimateOutCompleted() {
    _animationInOutState = AnimationInOutState::Out;
    if (_disableObjectsAfterAnimatingOut) {
        if (engine::GameObject* owner = GetGameObject())
            owner->SetActive(false);
    }
    // Last, so a callback that shows the element again is not undone by the deactivation above.
    RunCallback();
}

void UIAnimateInOutComponent::RunCallback() {
    // A copy: the callback may start the next animation and replace it.
    Callback callback = _onAnimationFinishedCallback;
    if (callback)
        callback();
}
