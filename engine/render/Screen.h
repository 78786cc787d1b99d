#pragma once

namespace engine {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

constexpr bool operator==(const ScreenSize& a, const ScreenSize& b) {
    return a.width == b.width && a.height == b.height;
}

// The size of the game's screen in pixels: the frame the current backend draws
// (the part of the window the game fills). Screen positions elsewhere in the
// engine have their origin at the bottom-left and y growing up.
class Screen {
public:
    static constexpr ScreenSize DEFAULT_SIZE{540, 960};

    static int Width() { return Size().width; }
    static int Height() { return Size().height; }
    static ScreenSize Size();
    // Backends report the size of the frame they draw.
    static void SetSize(ScreenSize size);

    // The largest size with the proportions of `aspect` that fits in `output`,
    // so the game keeps its shape in any window (the rest is letterboxed).
    static ScreenSize FitToAspect(ScreenSize output, ScreenSize aspect);
};

}  // namespace engine
