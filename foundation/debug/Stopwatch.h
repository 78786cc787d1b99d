#pragma once

#include <chrono>

// Measures real time as the engine's clock tells it (a manual clock in tests).
class Stopwatch {
public:
    using TimeSpan = std::chrono::duration<double>;

    static Stopwatch StartNew();

    void Start();
    void Stop();
    void Reset();
    bool IsRunning() const { return _running; }
    TimeSpan Elapsed() const;
    // Whole milliseconds, rounded down.
    long long ElapsedMilliseconds() const;

private:
    static double Now();

    double _startedAt = 0;
    double _accumulated = 0;
    bool _running = false;
};
