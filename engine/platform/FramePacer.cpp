/*
 * Keeps one deadline and moves it on by a period per frame.
 */
#include "engine/platform/FramePacer.h"

namespace engine {

double FramePacer::NextFrameStart(double now, int framesPerSecond) {
    if (framesPerSecond <= 0 || !_deadline) {
        _deadline = now;
        return now;
    }
    const double period = 1.0 / framesPerSecond;
    double next = *_deadline + period;
    // At 50 frames per second with deadline 1.00, now 1.03 gives 1.02, while now 1.05 restarts at
    // 1.05.
    if (next < now - period)
        next = now;
    _deadline = next;
    return next;
}

}  // namespace engine
