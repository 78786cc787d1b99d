#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

SDL_Window* CreateWindow(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw InvalidOperationException(std::string("No video: ") + SDL_GetError());
    // Textures and the frame are scaled smoothly.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.size.width, settings.size.height, flags);
    if (!window) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw InvalidOperationException("No window: " + reason);
    }
    return window;
}

}  // namespace

SDL_Renderer* SdlRenderer::CreateRenderer(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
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

SdlRenderer::SdlRenderer(const WindowSettings& settings)
    : SdlRenderer(settings, CreateWindow(settings)) {}

SdlRenderer::SdlRenderer(const WindowSettings& settings, SDL_Window* window)
    : SdlRenderBackend(CreateRenderer(window), Screen::FitToAspect(settings.size, settings.aspect)),
      _window(window),
      _aspect(settings.aspect) {
    SDL_SetWindowMinimumSize(_window, 135, 240);
    const ScreenSize fitted = FittedSize();
    SetFrameSize(fitted);
    SDL_RenderSetLogicalSize(Sdl(), fitted.width, fitted.height);
}

SdlRenderer::~SdlRenderer() {
    Shutdown();
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

ScreenSize SdlRenderer::FittedSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(Sdl(), &width, &height);
    return Screen::FitToAspect({width, height}, _aspect);
}

void SdlRenderer::BeginFrame() {
    const ScreenSize fitted = FittedSize();
    if (!(fitted == ScreenSize{Width(), Height()}) && fitted.width > 0 && fitted.height > 0) {
        SetFrameSize(fitted);
        SDL_RenderSetLogicalSize(Sdl(), fitted.width, fitted.height);
    }
    SdlRenderBackend::BeginFrame();
}

void SdlRenderer::Present(SDL_Texture* frame) {
    if (frame) {
        SDL_SetRenderDrawColor(Sdl(), 0, 0, 0, 255);
        SDL_RenderClear(Sdl());
        SDL_RenderCopy(Sdl(), frame, nullptr, nullptr);
    }
    SDL_RenderPresent(Sdl());
}

}  // namespace engine
