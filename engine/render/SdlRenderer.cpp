/*
 * Opens a window on SDL's video subsystem, attaches a renderer to it and keeps the game's frame at
 * a fixed aspect inside it. The public constructor makes the window and hands it to the private
 * one, which makes the renderer and sizes the frame from the renderer's output; BeginFrame sizes
 * it again when that output changes. _windowSize remembers the last known window size, so that
 * OnWindowResized can tell which side moved more. A failure during construction releases what was
 * already acquired before throwing, since no destructor runs for a half-built object.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::string Requested(const char* value) {
    return value ? std::string(value) : std::string();
}

SDL_Window* CreateWindow(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw InvalidOperationException(std::string("No video: ") + SDL_GetError());
    // Without a display SDL falls back to a driver that draws nowhere: the game
    // would run on unseen. Say so instead.
    const char* driver = SDL_GetCurrentVideoDriver();
    // The hint is null when nobody set it; as an empty string it matches no driver name, so an
    // invisible driver then counts as not requested.
    const std::string requested = Requested(SDL_GetHint(SDL_HINT_VIDEODRIVER));
    if (driver && SdlRenderer::IsInvisibleDriver(driver, requested)) {
        const std::string name = driver;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw InvalidOperationException(
            "No display to open a window on (SDL could only use its '" + name +
            "' video driver, which shows nothing; is DISPLAY or WAYLAND_DISPLAY set?)");
    }
    // Textures and the frame are scaled smoothly.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.size.width, settings.size.height, flags);
    if (!window) {
        // Saved first, because the clean-up call may replace SDL's error text.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw InvalidOperationException("No window: " + reason);
    }
    return window;
}

}  // namespace

SDL_Renderer* SdlRenderer::CreateRenderer(SDL_Window* window) {
    // Index -1 takes the first driver that supports the flags. One that cannot render to textures
    // is passed over, which can leave the software renderer even where a GPU exists.
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        // The window has no owner yet, so it is released here, after the error text is saved.
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw InvalidOperationException("No renderer: " + reason);
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        Log::Info(std::string("Rendering with SDL's ") + info.name + " renderer");
    return renderer;
}

bool SdlRenderer::IsInvisibleDriver(const std::string& driver, const std::string& requested) {
    if (driver != "offscreen" && driver != "dummy")
        return false;
    // A substring is enough, so a request that lists several drivers, such as "x11,dummy", counts
    // as asking for "dummy".
    return requested.find(driver) == std::string::npos;
}

ScreenSize SdlRenderer::AspectKeepingSize(ScreenSize before, ScreenSize after, ScreenSize aspect) {
    if (after.width <= 0 || after.height <= 0 || aspect.width <= 0 || aspect.height <= 0)
        return after;
    const int widthChange = std::abs(after.width - before.width);
    const int heightChange = std::abs(after.height - before.height);
    const double ratio = static_cast<double>(aspect.width) / aspect.height;
    // With aspect 9:16, going from 450x800 to 540x810 changes the width by 90 and the height by
    // 10, so the width leads and the result is 540x960. On a tie the height leads.
    if (widthChange > heightChange)
        return {after.width, static_cast<int>(std::lround(after.width / ratio))};
    return {static_cast<int>(std::lround(after.height * ratio)), after.height};
}

SdlRenderer::SdlRenderer(const WindowSettings& settings)
    : SdlRenderer(settings, CreateWindow(settings)) {}

// The base is initialised before _window, so CreateRenderer has to be given the parameter. The
// frame size passed here is provisional; the body replaces it with one fitted to the real output.
SdlRenderer::SdlRenderer(const WindowSettings& settings, SDL_Window* window)
    : SdlRenderBackend(CreateRenderer(window), Screen::FitToAspect(settings.size, settings.aspect)),
      _window(window),
      _aspect(settings.aspect) {
    SDL_SetWindowMinimumSize(_window, 135, 240);
    // Read back, since the minimum size or the window manager may have changed what was asked for.
    SDL_GetWindowSize(_window, &_windowSize.width, &_windowSize.height);
    const ScreenSize fitted = FittedSize();
    SetFrameSize(fitted);
    SDL_RenderSetLogicalSize(Sdl(), fitted.width, fitted.height);
}

SdlRenderer::~SdlRenderer() {
    // The order matters: Shutdown() runs while the window still exists, and the video subsystem
    // goes last because the window depends on it.
    Shutdown();
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

ScreenSize SdlRenderer::FittedSize() const {
    int width = 0;
    int height = 0;
    // Measured in output pixels, which need not equal the window's own units.
    SDL_GetRendererOutputSize(Sdl(), &width, &height);
    return Screen::FitToAspect({width, height}, _aspect);
}

void SdlRenderer::OnWindowResized(ScreenSize size) {
    const bool maximised =
        (SDL_GetWindowFlags(_window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) != 0;
    // Has to come before _windowSize is overwritten, as it compares the old size with the new one.
    const ScreenSize kept = AspectKeepingSize(_windowSize, size, _aspect);
    _windowSize = size;
    if (maximised || kept == size || kept.width <= 0 || kept.height <= 0)
        return;
    SDL_SetWindowSize(_window, kept.width, kept.height);
    // The window manager may not grant the requested size, so the next comparison starts from the
    // actual one.
    SDL_GetWindowSize(_window, &_windowSize.width, &_windowSize.height);
}

void SdlRenderer::BeginFrame() {
    SDL_GetWindowSize(_window, &_windowSize.width, &_windowSize.height);
    const ScreenSize fitted = FittedSize();
    // The frame size and SDL's logical size change together, and before the base begins its frame.
    // An output without area keeps the previous size.
    if (!(fitted == ScreenSize{Width(), Height()}) && fitted.width > 0 && fitted.height > 0) {
        SetFrameSize(fitted);
        SDL_RenderSetLogicalSize(Sdl(), fitted.width, fitted.height);
    }
    SdlRenderBackend::BeginFrame();
}

void SdlRenderer::Present(SDL_Texture* frame) {
    if (frame) {
        // The clear covers the whole output, so the bars around the frame turn black; the copy
        // then fills only the logical area.
        SDL_SetRenderDrawColor(Sdl(), 0, 0, 0, 255);
        SDL_RenderClear(Sdl());
        SDL_RenderCopy(Sdl(), frame, nullptr, nullptr);
    }
    SDL_RenderPresent(Sdl());
}

}  // namespace engine
