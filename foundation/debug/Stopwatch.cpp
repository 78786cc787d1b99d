/*
 * Sums finished runs in _accumulated and adds the open run when read, so Start after Stop carries
 * on the same total.
 */
#include "foundation/debug/Stopwatch.h"

#include <cmath>

#include "engine/core/Time.h"

Stopwatch Stopwatch::StartNew() {
    Stopwatch stopwatch;
    stopwatch.Start();
    return stopwatch;
}

double Stopwatch::Now() {
    return engine::Time::RealtimeAsDouble();
}

void Stopwatch::Start() {
    // A second Start must not move _startedAt, or the time run so far would be lost.
    if (_running)
        return;
    _startedAt = Now();
    _running = true;
}

void Stopwatch::Stop() {
    if (!_running)
        return;
    _accumulated += Now() - _startedAt;
    _running = false;
}

void Stopwatch::Reset() {
    _accumulated = 0;
    _running = false;
}

Stopwatch::TimeSpan Stopwatch::Elapsed() const {
    // Runs from 2.0 to 2.5 and from 4.0 to 4.25 read 0.75 s.
    return TimeSpan(_accumulated + (_running ? Now() - _startedAt : 0.0));
}

long long Stopwatch::ElapsedMilliseconds() const {
    // The nudge keeps 0.25 s of clock steps from reading as 249 ms.
    return static_cast<long long>(std::floor(Elapsed().count() * 1000.0 + 1e-6));
}
