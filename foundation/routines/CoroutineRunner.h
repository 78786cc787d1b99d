#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/singletons/Singleton.h"

namespace KeloUtilities {

// The persistent behaviour on which routines that span frames run: delayed
// callbacks in scaled or real time, condition polls with an optional timeout,
// and waiting for a set of routines. Being a singleton kept across scene
// changes, what runs on it outlives the caller's own objects.
//
// A caller may name another behaviour as host: the routine then stops, without
// running its callbacks, when that behaviour is destroyed or its scene object
// deactivated. A host that is gone already counts as none. The delayed and
// conditional operations return no handle; they stop only with their host.
//
// Timing: the first step runs inside the start call; scaled waits end in a later
// frame, never the one they began in, so a scaled delay of 0 runs next frame
// while a real-time delay of 0 runs at once.
class CoroutineRunner : public Singleton<CoroutineRunner> {
public:
    static constexpr const char* FULL_TYPE_NAME = "KeloUtilities.CoroutineRunner";

    using Action = std::function<void()>;
    using Predicate = std::function<bool()>;
    using Host = engine::Ref<engine::Behaviour>;

    // Runs `action` after `delay` scaled seconds.
    void DoAfterDelay(Action action, float delay, Host monoBehaviour = nullptr);
    // Runs `action` after `delay` real seconds, whatever the time scale.
    void DoAfterDelayRealtime(Action action, float delay, Host monoBehaviour = nullptr);
    // Runs `action` once `predicate` holds, tested now and then every
    // `checkInterval` scaled seconds; after `timeout` scaled seconds of false
    // tests (0 or less: never) runs `onTimeout` instead.
    void DoAfterConditionBecomesTrue(Action action, Predicate predicate, float timeout = 0.0f,
                                     Action onTimeout = {}, float checkInterval = 0.5f,
                                     Host monoBehaviour = nullptr);

    // The routines of the operations above, not started. A missing action or
    // onTimeout is skipped; the predicate is required (ArgumentNullException).
    static engine::Routine DoAfterDelayCoroutine(Action action, float delay,
                                                 bool useRealtime = false);
    static engine::Routine DoAfterConditionBecomesTrueCoroutine(Action action, Predicate predicate,
                                                                float timeout = 0.0f,
                                                                Action onTimeout = {},
                                                                float checkInterval = 0.1f);

    // A routine that ends after `delay` real seconds, for other routines to wait on.
    static engine::Routine WaitForRealTime(float delay);

    // Starts WaitForAllToFinishRoutine on the runner (or on `onBehaviour`, when it
    // lives) and returns it, for a routine to wait on. With no runner (the
    // application is quitting) nothing starts and the handle reads as done.
    static engine::RoutineHandle WaitForAllToFinish(std::vector<engine::RoutineHandle> coroutines);
    static engine::RoutineHandle WaitForAllToFinish(Host onBehaviour,
                                                    std::vector<engine::RoutineHandle> coroutines);
    // Waits for each started routine in turn, skipping empty handles; ends at
    // once for an empty list.
    static engine::Routine WaitForAllToFinishRoutine(std::vector<engine::RoutineHandle> coroutines);

private:
    // The host if it lives, else the runner.
    engine::RoutineHandle StartOn(const Host& host, engine::Routine routine);
};

}  // namespace KeloUtilities
