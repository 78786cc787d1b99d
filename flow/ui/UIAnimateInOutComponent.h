#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

// The small state machine every animated piece of UI shows and hides through:
// Out -> AnimatingIn -> In -> AnimatingOut -> Out. An animate-in interrupts an
// animate-out (after CancelAnimateOut) and the reverse (after CancelAnimateIn).
//
// Concrete forms start their animation in DoAnimateIn / DoAnimateOut and call
// OnAnimateInCompleted / OnAnimateOutCompleted when it ends (at once for a
// snap). The callback of the latest AnimateIn or AnimateOut runs on that
// completion; it is kept, not cleared, after it runs.
class UIAnimateInOutComponent : public engine::Behaviour {
public:
    enum class AnimationInOutState { Out = 0, AnimatingIn = 1, In = 2, AnimatingOut = 3 };
    using Callback = std::function<void()>;

    AnimationInOutState State() const { return _animationInOutState; }
    bool IsAnimatedIn() const { return _animationInOutState == AnimationInOutState::In; }
    bool IsAnimatingIn() const { return _animationInOutState == AnimationInOutState::AnimatingIn; }
    bool IsAnimatedOut() const { return _animationInOutState == AnimationInOutState::Out; }
    bool IsAnimatingOut() const {
        return _animationInOutState == AnimationInOutState::AnimatingOut;
    }

    // Template settings.
    bool StartAnimatedIn() const { return _startAnimatedIn; }
    void SetStartAnimatedIn(bool startIn) { _startAnimatedIn = startIn; }
    bool AnimateInOnEnable() const { return _animateInOnEnable; }
    void SetAnimateInOnEnable(bool animate) { _animateInOnEnable = animate; }
    bool DisableObjectsAfterAnimatingOut() const { return _disableObjectsAfterAnimatingOut; }
    void SetDisableObjectsAfterAnimatingOut(bool disable) {
        _disableObjectsAfterAnimatingOut = disable;
    }

    // Activates the object and starts the animate-in; false (the callback not
    // kept) when it is already animating in or in.
    virtual bool AnimateIn(bool snapIn, Callback onCompleteCallback);
    virtual void CancelAnimateIn() {}
    // Starts the animate-out; false when it is already out or animating out.
    virtual bool AnimateOut(bool snapOut, Callback onCompleteCallback);
    virtual void CancelAnimateOut() {}

    // State In, then the callback.
    virtual void OnAnimateInCompleted();
    // State Out; the object is deactivated (its disable handling runs now)
    // unless told otherwise; then the callback.
    virtual void OnAnimateOutCompleted();

protected:
    virtual void DoAnimateIn(bool snapIn) = 0;
    virtual void DoAnimateOut(bool snapOut) = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RunCallback();

    bool _startAnimatedIn = false;
    bool _animateInOnEnable = true;
    bool _disableObjectsAfterAnimatingOut = true;
    Callback _onAnimationFinishedCallback;
    AnimationInOutState _animationInOutState = AnimationInOutState::Out;
};
