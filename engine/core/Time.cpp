/*
 * Holds the frame's time values, which BeginFrame advances and Reset restarts, and measures real
 * time as the application clock's distance from the reading Reset took.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Application.h"

namespace engine {

namespace {
double g_startRealtime = 0;
}

Time::Values& Time::State() {
    static Values values;
    return values;
}

void Time::Reset() {
    State() = Values{};
    Application* app = Application::Current();
    g_startRealtime = app ? app->Clock().NowSeconds() : 0;
}

double Time::RealtimeAsDouble() {
    Application* app = Application::Current();
    return app ? app->Clock().NowSeconds() - g_startRealtime : 0;
}

void Time::SetTimeScale(float scale) {
    State().timeScale = std::max(0.0f, scale);
}

void Time::SetMaximumDeltaTime(float seconds) {
    State().maximumDeltaTime = std::max(0.0f, seconds);
}

void Time::BeginFrame(double unscaledDelta) {
    Values& values = State();
    const double delta = std::max(0.0, unscaledDelta);
    values.unscaledDeltaTime = delta;
    values.unscaledElapsed += delta;
    values.deltaTime = std::min(delta, values.maximumDeltaTime) * values.timeScale;
    values.elapsed += values.deltaTime;
    ++values.frameCount;
}

}  // namespace engine
