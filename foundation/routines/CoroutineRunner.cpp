/*
 * Builds routines that wait for a time, a condition or other routines, and starts them on a host
 * behaviour or on the runner itself. The public functions are plain functions: they check or
 * choose, then hand their arguments to coroutines in the unnamed namespace. Those coroutines take
 * callbacks and lists by value, so the coroutine frame owns them across every suspension; a
 * reference could dangle once the starting call returns.
 */
#include "foundation/routines/CoroutineRunner.h"

#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"

namespace KeloUtilities {

namespace {

// Frame times add up in binary fractions: a deadline that is due within this
// much counts as reached, so 30 frames of 1/60 s end a 0.5 s wait (as the
// engine's own waits do).
constexpr double TIME_TOLERANCE = 1e-6;

// The tolerance ends a wait slightly early rather than a frame late: with an end time of 10.0, a
// clock reading 9.9999995 already counts as reached.
bool RealTimeBefore(double pauseEndTime) {
    return engine::Time::RealtimeAsDouble() + TIME_TOLERANCE < pauseEndTime;
}

engine::Routine ScaledDelay(CoroutineRunner::Action action, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (action)
        action();
}

engine::Routine RealtimeDelay(CoroutineRunner::Action action, float delay) {
    // The end time is fixed when the routine first runs, not when it is built, so time between
    // building and starting it does not count. With a delay of 0 or less the loop is skipped.
    const double pauseEndTime = engine::Time::RealtimeAsDouble() + delay;
    while (RealTimeBefore(pauseEndTime))
        co_await engine::NextFrame{};
    if (action)
        action();
}

// The predicate is tested before the timeout, so a condition that turns true by the last test
// still runs the action. Timeouts are noticed only at a test: with a timeout of 1 s and an
// interval of 0.4 s, tests fall at about 0, 0.4, 0.8 and 1.2 s, and onTimeout runs at the last.
engine::Routine ConditionPoll(CoroutineRunner::Action action, CoroutineRunner::Predicate predicate,
                              float timeout, CoroutineRunner::Action onTimeout,
                              float checkInterval) {
    const double startTime = engine::Time::ElapsedTimeAsDouble();
    while (!predicate()) {
        const double waited = engine::Time::ElapsedTimeAsDouble() - startTime;
        if (timeout > 0 && waited + TIME_TOLERANCE >= timeout) {
            if (onTimeout)
                onTimeout();
            // Leaving here keeps the two callbacks exclusive; falling out of the loop would run
            // the action as well.
            co_return;
        }
        co_await engine::WaitForSeconds{checkInterval};
    }
    if (action)
        action();
}

// The routines are already running, so waiting in turn lasts as long as the longest: for 2 s and 5
// s it waits 2 s, then 3 s more. A handle listed twice is done by its second turn and is skipped.
engine::Routine WaitAll(std::vector<engine::RoutineHandle> coroutines) {
    // A routine that has already ended costs no frame.
    for (const engine::RoutineHandle& coroutine : coroutines) {
        if (coroutine.IsValid() && !coroutine.IsDone())
            co_await coroutine;
    }
}

engine::Routine RealTimeWait(float delay) {
    const double pauseEndTime = engine::Time::RealtimeAsDouble() + delay;
    while (RealTimeBefore(pauseEndTime))
        co_await engine::NextFrame{};
}

}  // namespace

void CoroutineRunner::DoAfterDelay(Action action, float delay, Host monoBehaviour) {
    StartOn(monoBehaviour, DoAfterDelayCoroutine(std::move(action), delay, false));
}

void CoroutineRunner::DoAfterDelayRealtime(Action action, float delay, Host monoBehaviour) {
    StartOn(monoBehaviour, DoAfterDelayCoroutine(std::move(action), delay, true));
}

void CoroutineRunner::DoAfterConditionBecomesTrue(Action action, Predicate predicate, float timeout,
                                                  Action onTimeout, float checkInterval,
                                                  Host monoBehaviour) {
    // The routine is built before StartOn is entered, so a missing predicate throws with nothing
    // started.
    StartOn(monoBehaviour,
            DoAfterConditionBecomesTrueCoroutine(std::move(action), std::move(predicate), timeout,
                                                 std::move(onTimeout), checkInterval));
}

engine::Routine CoroutineRunner::DoAfterDelayCoroutine(Action action, float delay,
                                                       bool useRealtime) {
    return useRealtime ? RealtimeDelay(std::move(action), delay)
                       : ScaledDelay(std::move(action), delay);
}

engine::Routine CoroutineRunner::DoAfterConditionBecomesTrueCoroutine(
    Action action, Predicate predicate, float timeout, Action onTimeout, float checkInterval) {
    // Being outside a coroutine body, this throw reaches the caller at once, before any routine
    // exists.
    if (!predicate)
        throw engine::ArgumentNullException("predicate");
    return ConditionPoll(std::move(action), std::move(predicate), timeout, std::move(onTimeout),
                         checkInterval);
}

engine::Routine CoroutineRunner::WaitForRealTime(float delay) {
    return RealTimeWait(delay);
}

engine::RoutineHandle CoroutineRunner::WaitForAllToFinish(
    std::vector<engine::RoutineHandle> coroutines) {
    return WaitForAllToFinish(nullptr, std::move(coroutines));
}

engine::RoutineHandle CoroutineRunner::WaitForAllToFinish(
    Host onBehaviour, std::vector<engine::RoutineHandle> coroutines) {
    engine::Routine routine = WaitForAllToFinishRoutine(std::move(coroutines));
    if (engine::Behaviour* host = onBehaviour.Get())
        return host->StartRoutine(std::move(routine));
    // A static function has no runner of its own to fall back on, so it looks one up and must
    // allow for null.
    CoroutineRunner* runner = Instance();
    return runner ? runner->StartRoutine(std::move(routine)) : engine::RoutineHandle();
}

engine::Routine CoroutineRunner::WaitForAllToFinishRoutine(
    std::vector<engine::RoutineHandle> coroutines) {
    return WaitAll(std::move(coroutines));
}

// Needs a live runner, because this is the fallback host.
engine::RoutineHandle CoroutineRunner::StartOn(const Host& host, engine::Routine routine) {
    engine::Behaviour* target = host.Get();
    return (target ? target : this)->StartRoutine(std::move(routine));
}

}  // namespace KeloUtilities
