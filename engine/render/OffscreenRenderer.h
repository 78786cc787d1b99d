#pragma once

#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"

struct SDL_Surface;

namespace engine {

// SDL's software renderer drawing into a surface: no window and no video
// driver needed, so checks and tests can take screenshots anywhere.
class OffscreenRenderer final : public SdlRenderBackend {
public:
    // Throws ArgumentOutOfRangeException for a size that is not positive and
    // InvalidOperationException when SDL cannot make the surface or renderer.
    explicit OffscreenRenderer(ScreenSize size = Screen::DEFAULT_SIZE);
    ~OffscreenRenderer() override;

    // The last frame shown.
    SDL_Surface* Surface() const { return _surface; }

protected:
    void Present(SDL_Texture* frame) override;

private:
    OffscreenRenderer(ScreenSize size, SDL_Surface* surface);
    static SDL_Surface* CreateSurface(ScreenSize size);
    static SDL_Renderer* CreateRenderer(SDL_Surface* surface);

    SDL_Surface* _surface;
};

}  // namespace engine
