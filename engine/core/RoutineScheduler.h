#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

// Runs the routines of the frame loop: each frame it resumes every routine
// whose wait is over, and at the end of the frame those waiting for it.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once. A null host makes a routine that only ends
    // by itself or by Stop.
    RoutineHandle Start(Behaviour* host, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Behaviour* host);
    void StopEverything();

    // The routine step of the frame.
    void Tick();
    // After the frame was drawn.
    void TickEndOfFrame();

    std::size_t ActiveCount() const;

private:
    bool IsReady(const RoutineState& state, bool endOfFrame) const;
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(RoutineState& state);
    void Sweep();
    void TickPass(bool endOfFrame);

    std::vector<std::shared_ptr<RoutineState>> _active;
    int _ticking = 0;
};

}  // namespace engine
