/*
 * Connects SDL to the engine's frame loop. Attach registers two frame systems on an application:
 * one drains SDL's event queue, the other draws and then serves pending captures. Events split in
 * HandleEvent: quit, focus and window events are dealt with there, and input goes on to the sinks.
 * Run picks one of two loops by the application's clock, and both step the application until a
 * quit or the frame limit.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/IPlatformInputSink.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

namespace {

std::unique_ptr<IRenderer> MakeRenderer(const PlatformSettings& settings) {
    if (settings.offscreen)
        return std::make_unique<OffscreenRenderer>(settings.window.size);
    return std::make_unique<SdlRenderer>(settings.window);
}

}  // namespace

SdlPlatform::SdlPlatform(const PlatformSettings& settings) : _offscreen(settings.offscreen) {
    // The override priority makes the dummy driver win even over an SDL_AUDIODRIVER environment
    // variable.
    if (_offscreen)
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        throw InvalidOperationException(std::string("SDL did not start: ") + SDL_GetError());
    // A constructor that throws never gets its destructor run, so the event subsystem started
    // above has to be released here.
    try {
        _renderer = MakeRenderer(settings);
    } catch (...) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        throw;
    }
}

SdlPlatform::~SdlPlatform() {
    // The installed systems capture `this`, so they must go first. The renderer is then destroyed
    // while SDL's event subsystem is still up.
    Detach();
    _renderer.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlPlatform::Attach(Application& app) {
    // Taking off the old systems first means attaching twice to the same application does not pump
    // and draw twice per frame.
    Detach();
    _app = &app;
    _pollHandle = app.AddFrameSystem(FrameStage::PollEvents, [this] { PumpEvents(); });
    _renderHandle = app.AddFrameSystem(FrameStage::Render, [this] { DrawFrame(); });
}

void SdlPlatform::Detach() {
    // The application may already be gone (it is made per test); only a
    // current one still holds the systems.
    if (_app && Application::Current() == _app) {
        _app->RemoveFrameSystem(FrameStage::PollEvents, _pollHandle);
        _app->RemoveFrameSystem(FrameStage::Render, _renderHandle);
    }
    // With this null, a second Detach does nothing, so the destructor may call it after an
    // explicit one.
    _app = nullptr;
}

void SdlPlatform::AddInputSink(IPlatformInputSink* sink) {
    // Null is ignored, and a sink added twice is kept once, at its first place, so it gets each
    // event once.
    if (sink && std::find(_sinks.begin(), _sinks.end(), sink) == _sinks.end())
        _sinks.push_back(sink);
}

void SdlPlatform::RemoveInputSink(IPlatformInputSink* sink) {
    std::erase(_sinks, sink);
}

void SdlPlatform::DrawFrame() {
    _drawPass.Render(*_renderer);
    // Comes after the draw pass, so a capture is served once this frame has been drawn.
    ScreenCapture::WritePending(*_renderer);
}

void SdlPlatform::PumpEvents() {
    SDL_Event event;
    // Runs until the queue is empty, so events queued by a handler along the way are handled in
    // the same call.
    while (SDL_PollEvent(&event))
        HandleEvent(event);
}

bool SdlPlatform::IsInputEvent(const SDL_Event& event) const {
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return true;
        default:
            return false;
    }
}

void SdlPlatform::HandleEvent(const SDL_Event& event) {
    // Looked up per event, and may be null; quit and focus events are then dropped, while input
    // still reaches the sinks.
    Application* app = Application::Current();
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            if (app)
                app->RequestQuit();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            // The two event types share a branch: entering the foreground reports focus true,
            // going to the background reports false.
            if (app)
                app->NotifyFocus(event.type == SDL_APP_DIDENTERFOREGROUND);
            return;
        case SDL_WINDOWEVENT:
            if (app && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                app->NotifyFocus(true);
            if (app && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                app->NotifyFocus(false);
            // Only resizes from outside the game come as RESIZED.
            if (event.window.event == SDL_WINDOWEVENT_RESIZED) {
                // With the offscreen renderer the cast gives null and the resize is ignored.
                if (auto* window = dynamic_cast<SdlRenderer*>(_renderer.get()))
                    window->OnWindowResized({event.window.data1, event.window.data2});
            }
            return;
        default:
            break;
    }
    if (!IsInputEvent(event))
        return;
    // A sink may remove itself (or another) while handling the event.
    const std::vector<IPlatformInputSink*> sinks = _sinks;
    for (IPlatformInputSink* sink : sinks) {
        // The loop walks a copy, so each sink is looked up again in the live list: one removed by
        // an earlier sink is skipped, and one added during the event waits for the next.
        if (std::find(_sinks.begin(), _sinks.end(), sink) != _sinks.end())
            Guarded("Input event", [&] { sink->HandleSdlEvent(event); });
    }
}

long long SdlPlatform::Run(Application& app, std::optional<long long> maxFrames) {
    // An application that is already attached keeps its systems and their handles.
    if (_app != &app)
        Attach(app);
    long long frames = 0;
    // The clock's type decides, not the offscreen flag. A limit of 0, or a quit asked for
    // beforehand, runs no frame and returns 0.
    if (dynamic_cast<ManualClock*>(&app.Clock())) {
        RunManualFrames(app, maxFrames, frames);
    } else {
        RunRealTimeFrames(app, maxFrames, frames);
    }
    return frames;
}

void SdlPlatform::RunManualFrames(Application& app, std::optional<long long> maxFrames,
                                  long long& frames) {
    while (!app.QuitRequested() && (!maxFrames || frames < *maxFrames)) {
        // Read anew for each frame, so a changed target takes effect at once. A target of 0 or
        // less counts as 60, a step of about 0.0167 seconds.
        const int rate = app.TargetFrameRate() > 0 ? app.TargetFrameRate() : 60;
        app.Step(1.0 / rate);
        ++frames;
    }
}

void SdlPlatform::RunRealTimeFrames(Application& app, std::optional<long long> maxFrames,
                                    long long& frames) {
    FramePacer pacer;
    double last = app.Clock().NowSeconds();
    pacer.Start(last);
    while (!app.QuitRequested() && (!maxFrames || frames < *maxFrames)) {
        const double start = app.Clock().NowSeconds();
        // Measured from frame start to frame start, so the sleep at the end of the previous frame
        // is included. The lower bound of 0 covers a clock that steps back.
        const double delta =
            std::clamp(start - last, 0.0, static_cast<double>(Time::MaximumDeltaTime()));
        // Takes the real start, not the capped sum, so time cut off by the cap is dropped and not
        // carried into later frames.
        last = start;
        app.RunFrame(delta);
        ++frames;
        const double now = app.Clock().NowSeconds();
        const double wait = pacer.NextFrameStart(now, app.TargetFrameRate()) - now;
        // A late frame can give a start at or before `now`; the next frame then begins without
        // sleeping.
        if (wait > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

}  // namespace engine
