#pragma once

#include <chrono>
#include <memory>

namespace engine {

// Frame time. The frame loop advances it once per frame; every reading within a
// frame is the same. Scaled values follow the time scale, unscaled ones do not.
class Time {
public:
    static float DeltaTime() { return static_cast<float>(State().deltaTime); }
    static float UnscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
    // Scaled seconds since the start of the game.
    static float ElapsedTime() { return static_cast<float>(State().elapsed); }
    static double ElapsedTimeAsDouble() { return State().elapsed; }
    static float UnscaledElapsedTime() { return static_cast<float>(State().unscaledElapsed); }
    // Real seconds since start-up, read from the clock at the moment of the call.
    static float RealtimeSinceStartup() { return static_cast<float>(RealtimeAsDouble()); }
    static double RealtimeAsDouble();
    static long long FrameCount() { return State().frameCount; }

    static float TimeScale() { return static_cast<float>(State().timeScale); }
    // Negative scales are clamped to 0.
    static void SetTimeScale(float scale);

    // The longest frame the scaled clock takes in: a slow frame does not fast-forward animations.
    static float MaximumDeltaTime() { return static_cast<float>(State().maximumDeltaTime); }
    static void SetMaximumDeltaTime(float seconds);

private:
    friend class Application;
    struct Values {
        double deltaTime = 0;
        double unscaledDeltaTime = 0;
        double elapsed = 0;
        double unscaledElapsed = 0;
        double timeScale = 1;
        double maximumDeltaTime = 1.0 / 3.0;
        long long frameCount = 0;
    };
    static Values& State();
    static void Reset();
    // Starts a frame of `unscaledDelta` real seconds.
    static void BeginFrame(double unscaledDelta);
};

// Where real time comes from: the steady clock in the game, a manual clock in tests.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double NowSeconds() const = 0;
};

class SteadyClock final : public IClock {
public:
    double NowSeconds() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

// Real time that moves only when told: the frame loop of the tests advances it
// by each frame's delta, so every timed rule is exact and nothing sleeps.
class ManualClock final : public IClock {
public:
    double NowSeconds() const override { return _now; }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now = 0;
};

}  // namespace engine
