/*
 * Ties a coroutine frame to its progress flags and its host's lifetime token, and frees a frame
 * still held when the record goes.
 */
#pragma once

#include <coroutine>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

// The scheduler's record of one started routine.
struct RoutineState {
    std::coroutine_handle<Routine::promise_type> handle;
    Behaviour* host = nullptr;
    std::shared_ptr<const Lifetime> hostLifetime;
    bool done = false;
    bool running = false;
    bool stopRequested = false;

    ~RoutineState() {
        if (handle)
            handle.destroy();
    }
    // A routine started without a host has no token, so it never counts as orphaned.
    bool HostGone() const { return hostLifetime && !hostLifetime->alive; }
};

}  // namespace engine
