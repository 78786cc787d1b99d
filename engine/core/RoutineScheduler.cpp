/*
 * Drives started coroutines from an active list. Start runs the first step at once, and each pass
 * then resumes the routines whose wait is over. The last step, an exception, a stop or a dead host
 * all lead to Finish, which marks the state done and frees the frame. Entries are not erased while
 * a pass runs, so its index stays valid when a step starts or stops other routines.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineState.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Frame times add up in binary fractions; a wait that is due within this much
// counts as due, so 30 frames of 1/60 s end a 0.5 s wait.
constexpr double TIME_TOLERANCE = 1e-6;

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine) {
    auto state = MakePooled<RoutineState>();
    // Takes the frame over from the Routine, whose destructor then has nothing left to destroy.
    state->handle = routine.Release();
    // An empty routine yields a handle that is already done and never enters the active list.
    if (!state->handle) {
        state->done = true;
        return RoutineHandle(state);
    }
    if (host) {
        state->host = host;
        // The token is kept beside the raw pointer so that the host's end can be detected without
        // touching the host.
        state->hostLifetime = host->LifetimeToken();
    }
    state->handle.promise().host = host;
    // Listed before its first step, so a StopAll called from inside that step finds it too.
    _active.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    auto& promise = state->handle.promise();
    promise.wait = std::monostate{};
    // While this is set, Finish only marks the state, because destroying a frame that is executing
    // is undefined behaviour.
    state->running = true;
    state->handle.resume();
    state->running = false;
    // Taken after the step, so a NextFrame awaited in frame 10 is ready in frame 11 at the
    // earliest.
    promise.waitFrame = Time::FrameCount();

    // The exception is logged and ends this routine only; it does not reach the frame loop.
    if (promise.exception) {
        try {
            std::rethrow_exception(promise.exception);
        } catch (const std::exception& exception) {
            Log::Exception(exception, "Routine");
        } catch (...) {
            Log::Error("Routine: unknown exception");
        }
        Finish(*state);
        return;
    }
    if (state->stopRequested || state->handle.done()) {
        Finish(*state);
        return;
    }
    if (promise.pendingChild) {
        // Moved out of the promise first: the child's first step may stop this routine, which
        // frees the frame that holds pendingChild. For the same reason the promise is touched
        // afterwards only if the state is not done.
        Routine child = std::move(*promise.pendingChild);
        promise.pendingChild.reset();
        RoutineHandle started = Start(state->HostGone() ? nullptr : state->host, std::move(child));
        // The child may have stopped its own parent while running.
        if (!state->done)
            promise.wait = detail::WaitRoutine{started};
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    // Set even while the step is still running, so handles report the routine as done from this
    // moment. Resume calls Finish again after the step to free the frame.
    state.done = true;
    if (state.running) {
        // Stopped from inside its own step: the frame goes when the step returns.
        state.stopRequested = true;
        return;
    }
    if (state.handle) {
        state.handle.destroy();
        // Cleared so that the destructor of RoutineState does not destroy the frame a second time.
        state.handle = {};
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle._state && !handle._state->done)
        Finish(*handle._state);
}

void RoutineScheduler::StopAll(const Behaviour* host) {
    for (const auto& state : _active) {
        if (!state->done && state->host == host)
            Finish(*state);
    }
}

void RoutineScheduler::StopEverything() {
    for (const auto& state : _active) {
        if (!state->done)
            Finish(*state);
    }
    // During a pass the list is still being indexed, so the finished entries are left for Sweep.
    if (_ticking == 0)
        _active.clear();
}

bool RoutineScheduler::IsReady(const RoutineState& state, bool endOfFrame) const {
    const auto& promise = state.handle.promise();
    const bool laterFrame = Time::FrameCount() > promise.waitFrame;
    return std::visit(
        [&](const auto& wait) -> bool {
            using W = std::decay_t<decltype(wait)>;
            if constexpr (std::is_same_v<W, detail::WaitEndFrame>) {
                return endOfFrame;
            } else if (endOfFrame) {
                // At the end of the frame other waits are not evaluated at all, so a predicate is
                // not called in that pass.
                return false;
            } else if constexpr (std::is_same_v<W, detail::WaitSeconds>) {
                // Both tests must hold, so even a wait of zero seconds lasts until a later frame.
                return laterFrame && Time::ElapsedTimeAsDouble() + TIME_TOLERANCE >= wait.until;
            } else if constexpr (std::is_same_v<W, detail::WaitRealSeconds>) {
                return laterFrame && Time::RealtimeAsDouble() + TIME_TOLERANCE >= wait.until;
            } else if constexpr (std::is_same_v<W, detail::WaitPredicate>) {
                return laterFrame && wait.done();
            } else if constexpr (std::is_same_v<W, detail::WaitRoutine>) {
                // No later frame is needed here. A waiter listed after the routine it waits for
                // can go on in the same pass, while one listed before it goes on in the next
                // ordinary pass.
                return wait.routine.IsDone();
            } else {
                // A plain suspension or one frame.
                return laterFrame;
            }
        },
        promise.wait);
}

void RoutineScheduler::TickPass(bool endOfFrame) {
    ++_ticking;
    // Routines started during the pass are appended and already ran their first step.
    for (std::size_t i = 0; i < _active.size(); ++i) {
        // A copy, not a reference: a step that starts a routine can reallocate the list, and the
        // state must outlive its own step.
        std::shared_ptr<RoutineState> state = _active[i];
        if (state->done)
            continue;
        // Tested before the wait, so a predicate is not called on behalf of a destroyed host.
        if (state->HostGone()) {
            Finish(*state);
            continue;
        }
        bool ready = false;
        try {
            ready = IsReady(*state, endOfFrame);
        } catch (const std::exception& exception) {
            Log::Exception(exception, "Routine wait");
            Finish(*state);
            continue;
        }
        if (ready)
            Resume(state);
    }
    --_ticking;
    Sweep();
}

void RoutineScheduler::Tick() {
    TickPass(false);
}
void RoutineScheduler::TickEndOfFrame() {
    TickPass(true);
}

void RoutineScheduler::Sweep() {
    // In a nested pass the outer one is still indexing the list, so erasing waits until the
    // outermost pass ends.
    if (_ticking != 0)
        return;
    std::erase_if(_active, [](const std::shared_ptr<RoutineState>& state) { return state->done; });
}

// Finished entries can stay listed until the next sweep, so the size of the list would count too
// many.
std::size_t RoutineScheduler::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(_active.begin(), _active.end(),
                                                  [](const auto& state) { return !state->done; }));
}

}  // namespace engine
