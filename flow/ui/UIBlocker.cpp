/*
 * Ties a blocker to the queue showing it. AnimateIn with a queue records that queue, and disabling
 * clears the record and reports to it. A blocker destroyed with a queue still recorded has itself
 * forgotten there.
 */
#include "flow/ui/UIBlocker.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "flow/ui/UIBlockerQueue.h"
#include "foundation/logging/ErrorReporter.h"
#include "foundation/routines/CoroutineRunner.h"

UIBlocker::~UIBlocker() {
    if (_blockingOnQueue)
        _blockingOnQueue->ForgetBlocker(*this);
}

bool UIBlocker::CanShowForInitVals(const std::shared_ptr<UIBlockerInitValues>&) {
    return true;
}

bool UIBlocker::Close(bool snapOut, Callback onComplete) {
    if (_closeOnlyIfAnimatedIn && !IsAnimatedIn())
        return false;
    return AnimateOut(snapOut, std::move(onComplete));
}

void UIBlocker::CloseAfterDelay(float delay) {
    // The blocker may be gone when the delay ends, so the routine holds a Ref and checks it.
    engine::Ref<UIBlocker> self(this);
    StartRoutine(KeloUtilities::CoroutineRunner::DoAfterDelayCoroutine(
        [self] {
            if (UIBlocker* live = self.Get())
                live->Close(false, {});
        },
        delay));
}

bool UIBlocker::AnimateIn(bool, Callback) {
    ErrorReporter::LeaveBreadcrumb(OUTSIDE_QUEUE_BREADCRUMB);
    return false;
}

bool UIBlocker::AnimateIn(UIBlockerQueue& fromQueue, bool snapIn, Callback onCompleteCallback) {
    UIBlockerQueue* before = _blockingOnQueue;
    // Set first: an animation that completes at once may close the blocker
    // inside this call, and its queue must hear of that.
    _blockingOnQueue = &fromQueue;
    const bool started = StartAnimateIn(snapIn, std::move(onCompleteCallback));
    // A refused start, such as on a blocker already showing, must not replace the queue it belongs
    // to.
    if (!started)
        _blockingOnQueue = before;
    return started;
}

bool UIBlocker::StartAnimateIn(bool snapIn, Callback onCompleteCallback) {
    return UIAnimateInOutComponent::AnimateIn(snapIn, std::move(onCompleteCallback));
}

void UIBlocker::OnEnable() {
    // AnimateIn leaves the Out state before it activates the object, so finding Out here means
    // something else enabled it.
    if (IsAnimatedOut()) {
        ErrorReporter::LeaveBreadcrumb(OUTSIDE_QUEUE_BREADCRUMB);
        GetGameObject()->SetActive(false);
    }
}

void UIBlocker::OnDisable() {
    NodeAnimateInOut::OnDisable();
    // Cleared before the call, so the queue already sees the blocker as released and is told once.
    if (UIBlockerQueue* queue = std::exchange(_blockingOnQueue, nullptr))
        queue->BlockerDisabled(*this);
}
