/*
 * Starts callbacks with the caller's behaviour as host, through the runner when there is one and
 * directly on the behaviour otherwise. Both paths use the same CoroutineRunner routines, so timing
 * and callbacks are the same either way.
 */
#include "foundation/routines/MonoBehaviourExtensions.h"

#include <utility>

namespace KeloUtilities {

// While the application quits there may be no runner any more; a host that
// still lives then runs the routine itself, and with neither there is nothing
// left to call back.

void MonoBehaviourExtensions::DoAfterDelay(engine::Behaviour* monoBehaviour,
                                           CoroutineRunner::Action action, float delay) {
    const CoroutineRunner::Host host(monoBehaviour);
    if (CoroutineRunner* runner = CoroutineRunner::Instance()) {
        // The runner starts the routine on the host while that lives and on itself otherwise, so a
        // behaviour that is already gone does not cancel the callback here.
        runner->DoAfterDelay(std::move(action), delay, host);
    } else if (engine::Behaviour* live = host.Get()) {
        // useRealtime keeps its default of false, which matches the scaled delay of the runner's
        // branch.
        live->StartRoutine(CoroutineRunner::DoAfterDelayCoroutine(std::move(action), delay));
    }
}

void MonoBehaviourExtensions::DoAfterConditionBecomesTrue(engine::Behaviour* monoBehaviour,
                                                          CoroutineRunner::Action action,
                                                          CoroutineRunner::Predicate predicate,
                                                          float timeout,
                                                          CoroutineRunner::Action onTimeout,
                                                          float checkInterval) {
    const CoroutineRunner::Host host(monoBehaviour);
    if (CoroutineRunner* runner = CoroutineRunner::Instance()) {
        runner->DoAfterConditionBecomesTrue(std::move(action), std::move(predicate), timeout,
                                            std::move(onTimeout), checkInterval, host);
    } else if (engine::Behaviour* live = host.Get()) {
        // Only one branch runs, so the callbacks are moved from once.
        live->StartRoutine(CoroutineRunner::DoAfterConditionBecomesTrueCoroutine(
            std::move(action), std::move(predicate), timeout, std::move(onTimeout), checkInterval));
    }
}

}  // namespace KeloUtilities
