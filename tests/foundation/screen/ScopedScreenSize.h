#pragma once

#include "engine/render/Screen.h"

namespace solvane::testing {

// Sets the screen size for a test and puts the one before back.
class ScopedScreenSize {
public:
    ScopedScreenSize(int width, int height) : _previous(engine::Screen::Size()) {
        engine::Screen::SetSize({width, height});
    }
    ~ScopedScreenSize() { engine::Screen::SetSize(_previous); }
    ScopedScreenSize(const ScopedScreenSize&) = delete;
    ScopedScreenSize& operator=(const ScopedScreenSize&) = delete;

private:
    engine::ScreenSize _previous;
};

}  // namespace solvane::testing
