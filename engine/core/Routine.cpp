/*
 * Turns what a routine awaits into a wait record on its promise, which the scheduler tests later
 * to decide when to resume. Each await_transform suspends unconditionally and replaces the
 * previous wait. A Routine that still holds its coroutine handle destroys the frame, while one
 * that was moved from or released leaves that to the new owner.
 */
#include "engine/core/Routine.h"

#include <optional>

#include "engine/core/Application.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RoutineState.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

long long Frame() {
    return Time::FrameCount();
}

}  // namespace

bool RoutineHandle::IsDone() const {
    // An empty handle counts as done, so awaiting one does not block a routine forever.
    return !_state || _state->done;
}

void RoutineHandle::Stop() const {
    if (!_state || _state->done)
        return;
    if (Application* app = Application::Current())
        app->Routines().Stop(*this);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle)
            _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle)
        _handle.destroy();
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = detail::WaitFrame{Frame()};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = detail::WaitEndFrame{};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    // The deadline is fixed at the moment of the await: 0.5 s awaited at time 10 is due at 10.5.
    wait = detail::WaitSeconds{Time::ElapsedTimeAsDouble() + w.seconds, Frame()};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = detail::WaitRealSeconds{Time::RealtimeAsDouble() + w.seconds};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = detail::WaitPredicate{std::move(w.predicate)};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    auto predicate = std::move(w.predicate);
    // Inverted so that both predicate waits share one record, which is over when its function
    // returns true.
    wait = detail::WaitPredicate{[predicate = std::move(predicate)] { return !predicate(); }};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(RoutineHandle routine) {
    wait = detail::WaitRoutine{std::move(routine)};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine child) {
    // The scheduler starts the child on this routine's host once this step has
    // suspended, then waits for it.
    pendingChild = std::make_unique<Routine>(std::move(child));
    // Only a placeholder: the scheduler replaces it with a wait for the child once that has
    // started.
    wait = std::monostate{};
    return {};
}

}  // namespace engine
