/*
 * Creates a surface and a software renderer that draws into it, and owns the surface for as long
 * as the backend lives. The private constructor exists so that the surface is made before the base
 * class, which needs the renderer.
 */
#include "engine/render/OffscreenRenderer.h"

#include <SDL.h>

#include <string>

#include "engine/core/Exceptions.h"

namespace engine {

SDL_Surface* OffscreenRenderer::CreateSurface(ScreenSize size) {
    if (size.width <= 0 || size.height <= 0)
        throw ArgumentOutOfRangeException("size", "An offscreen frame needs a positive size.");
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        throw InvalidOperationException(std::string("No offscreen surface: ") + SDL_GetError());
    return surface;
}

SDL_Renderer* OffscreenRenderer::CreateRenderer(SDL_Surface* surface) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        // The message is copied before the surface is freed, as later SDL calls may replace it.
        const std::string reason = SDL_GetError();
        SDL_FreeSurface(surface);
        throw InvalidOperationException("No offscreen renderer: " + reason);
    }
    return renderer;
}

OffscreenRenderer::OffscreenRenderer(ScreenSize size)
    : OffscreenRenderer(size, CreateSurface(size)) {}

OffscreenRenderer::OffscreenRenderer(ScreenSize size, SDL_Surface* surface)
    : SdlRenderBackend(CreateRenderer(surface), size), _surface(surface) {}

OffscreenRenderer::~OffscreenRenderer() {
    // The renderer draws into the surface, so the backend shuts down before the surface is freed.
    Shutdown();
    SDL_FreeSurface(_surface);
}

void OffscreenRenderer::Present(SDL_Texture* frame) {
    // Without a frame texture, whatever was drawn directly is presented.
    if (frame)
        SDL_RenderCopy(Sdl(), frame, nullptr, nullptr);
    SDL_RenderPresent(Sdl());
}

}  // namespace engine
