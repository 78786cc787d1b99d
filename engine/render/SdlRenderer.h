#pragma once

#include <string>

#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Solvane";
    ScreenSize size = Screen::DEFAULT_SIZE;
    // The proportions the game keeps whatever the window's shape.
    ScreenSize aspect = Screen::DEFAULT_SIZE;
    bool resizable = true;
};

// A window and its SDL renderer (accelerated where the system has one, else
// SDL's software renderer). The game's frame keeps the aspect of
// `WindowSettings::aspect`, fills as much of the window as it can at the
// window's own resolution and is letterboxed in the rest; SDL then reports
// mouse positions in frame pixels and touches as fractions of the frame.
class SdlRenderer final : public SdlRenderBackend {
public:
    // Throws InvalidOperationException with SDL's reason when no window or
    // renderer can be made (no display).
    explicit SdlRenderer(const WindowSettings& settings = {});
    ~SdlRenderer() override;

    SDL_Window* Window() const { return _window; }
    // Follows the window's size.
    void BeginFrame() override;
    // The player (or the window manager) resized the window: it takes the
    // game's proportions again, unless it is maximised or full screen, where
    // the frame is letterboxed.
    void OnWindowResized(ScreenSize size);

    // Whether SDL's choice of video driver means there is no display to show a
    // window on: its drivers that draw nowhere ("offscreen", "dummy"), unless
    // they were asked for by name (SDL_VIDEODRIVER).
    static bool IsInvisibleDriver(const std::string& driver, const std::string& requested);
    // The window size that keeps `aspect` after a resize from `before` to
    // `after`: the side the player changed more leads, the other follows.
    static ScreenSize AspectKeepingSize(ScreenSize before, ScreenSize after, ScreenSize aspect);

protected:
    void Present(SDL_Texture* frame) override;

private:
    SdlRenderer(const WindowSettings& settings, SDL_Window* window);
    static SDL_Renderer* CreateRenderer(SDL_Window* window);
    ScreenSize FittedSize() const;

    SDL_Window* _window = nullptr;
    ScreenSize _aspect;
    ScreenSize _windowSize;
};

}  // namespace engine
