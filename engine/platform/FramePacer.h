#pragma once

#include <optional>

namespace engine {

// When the next frame of a real-time loop should start, so frames keep a
// steady cadence at the target rate. After a frame that ran late by more than
// a whole period the cadence starts again from the present, so the loop never
// rushes through a burst of frames to catch up.
class FramePacer {
public:
    // The first frame starts at `now`.
    void Start(double now) { _deadline = now; }
    // Called when a frame's work is done at `now`; returns the start of the
    // next frame (now or later). A rate of 0 or less does not wait.
    double NextFrameStart(double now, int framesPerSecond);

private:
    std::optional<double> _deadline;
};

}  // namespace engine
