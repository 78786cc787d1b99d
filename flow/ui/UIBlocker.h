#pragma once

#include <memory>

#include "flow/ui/NodeAnimateInOut.h"
#include "flow/ui/UIBlockerInitValues.h"

class UIBlockerQueue;

// A modal element. It shows only through a scene's UIBlockerQueue: enabled any
// other way it hides itself again, and its public two-argument AnimateIn is
// refused. The queue decides with CanBeAbove and CanBeUnderneath whether it
// may stack over or under another blocker, and is told when it is
// deactivated.
class UIBlocker : public NodeAnimateInOut {
public:
    static constexpr const char* OUTSIDE_QUEUE_BREADCRUMB =
        "Tried to open blocker outside of UIBlockerQueue";

    ~UIBlocker() override;

    // The queue that is showing it; null when none is.
    UIBlockerQueue* BlockingOnQueue() const { return _blockingOnQueue; }
    bool CanBeAbove() const { return _canBeAbove; }
    void SetCanBeAbove(bool canBeAbove) { _canBeAbove = canBeAbove; }
    bool CanBeUnderneath() const { return _canBeUnderneath; }
    void SetCanBeUnderneath(bool canBeUnderneath) { _canBeUnderneath = canBeUnderneath; }
    bool CloseOnlyIfAnimatedIn() const { return _closeOnlyIfAnimatedIn; }
    void SetCloseOnlyIfAnimatedIn(bool closeOnlyIfIn) { _closeOnlyIfAnimatedIn = closeOnlyIfIn; }

    // Called by the queue just before the blocker animates in.
    virtual void Initialize(const std::shared_ptr<UIBlockerInitValues>& withValues) = 0;
    // Asked by the queue before it shows the blocker (on the template itself
    // for a popup made from one); a refused request is dropped.
    virtual bool CanShowForInitVals(const std::shared_ptr<UIBlockerInitValues>& initVals);

    // Animates out, unless closing is allowed only when fully in and it is not.
    bool Close(bool snapOut, Callback onComplete);
    // Closes like Close(false, none) after `delay` seconds of scaled time.
    void CloseAfterDelay(float delay);

    // Blockers animate in only through a queue: this leaves the breadcrumb
    // OUTSIDE_QUEUE_BREADCRUMB and returns false.
    bool AnimateIn(bool snapIn, Callback onCompleteCallback) override;
    // The animate-in, recorded as shown by `fromQueue` when it starts.
    bool AnimateIn(UIBlockerQueue& fromQueue, bool snapIn, Callback onCompleteCallback);

protected:
    // Replaces the base handling: nothing animates a blocker in on enable.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UIBlockerQueue;

    bool StartAnimateIn(bool snapIn, Callback onCompleteCallback);

    UIBlockerQueue* _blockingOnQueue = nullptr;
    bool _canBeAbove = false;
    bool _canBeUnderneath = true;
    bool _closeOnlyIfAnimatedIn = false;
};
