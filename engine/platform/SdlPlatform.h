#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/DrawPass.h"
#include "engine/render/SdlRenderer.h"

union SDL_Event;

namespace engine {

class Application;
class IPlatformInputSink;
class IRenderer;

struct PlatformSettings {
    // No window: the offscreen renderer and SDL's dummy audio driver.
    bool offscreen = false;
    WindowSettings window;
};

// SDL as the engine's platform: the window (or offscreen surface), the event
// pump in the frame's event step, the draw pass in its render step, and the
// frame loop.
class SdlPlatform {
public:
    // Throws InvalidOperationException when SDL cannot start or no window can
    // be made.
    explicit SdlPlatform(const PlatformSettings& settings = {});
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Installs the event pump (FrameStage::PollEvents) and drawing
    // (FrameStage::Render) on `app`; one application at a time.
    void Attach(Application& app);
    void Detach();

    IRenderer& GetRenderer() { return *_renderer; }
    bool IsOffscreen() const { return _offscreen; }

    // Input sinks get pointer and key events in the order they were added.
    // A sink must be removed before it goes.
    void AddInputSink(IPlatformInputSink* sink);
    void RemoveInputSink(IPlatformInputSink* sink);

    // Reads every pending event: quit and focus go to the application,
    // pointer and key events to the input sinks.
    void PumpEvents();
    void HandleEvent(const SDL_Event& event);

    // Runs frames of `app` until a quit is asked for or `maxFrames` have run;
    // returns how many ran. With a manual clock (offscreen runs) each frame
    // is exactly one period of the target frame rate and nothing waits, so a
    // run is repeatable; otherwise frames follow the real clock at the target
    // rate, each frame's delta capped at Time::MaximumDeltaTime() so a stall
    // does not leap animations forward.
    long long Run(Application& app, std::optional<long long> maxFrames = std::nullopt);

private:
    void RunManualFrames(Application& app, std::optional<long long> maxFrames, long long& frames);
    void RunRealTimeFrames(Application& app, std::optional<long long> maxFrames, long long& frames);
    void DrawFrame();
    bool IsInputEvent(const SDL_Event& event) const;

    bool _offscreen;
    std::unique_ptr<IRenderer> _renderer;
    DrawPass _drawPass;
    std::vector<IPlatformInputSink*> _sinks;
    Application* _app = nullptr;
    EventHandle _pollHandle = 0;
    EventHandle _renderHandle = 0;
};

}  // namespace engine
