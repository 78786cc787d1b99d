/*
 * Holds the one screen size shared by the whole program and works out letterboxed sizes.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
ScreenSize g_size = Screen::DEFAULT_SIZE;
}  // namespace

ScreenSize Screen::Size() {
    return g_size;
}

void Screen::SetSize(ScreenSize size) {
    // A negative side is stored as 0.
    g_size = {std::max(size.width, 0), std::max(size.height, 0)};
}

ScreenSize Screen::FitToAspect(ScreenSize output, ScreenSize aspect) {
    if (output.width <= 0 || output.height <= 0 || aspect.width <= 0 || aspect.height <= 0)
        return {std::max(output.width, 0), std::max(output.height, 0)};
    // Compare w/h ratios in integers so an exact fit stays exact.
    const long long wide = static_cast<long long>(output.width) * aspect.height;
    const long long tall = static_cast<long long>(output.height) * aspect.width;
    // A 1920x1080 output with aspect 540x960 gives wide 1843200 and tall 583200, so the height
    // stays 1080 and the width is 607.5, rounded to 608.
    if (wide > tall) {
        const double width = static_cast<double>(output.height) * aspect.width / aspect.height;
        return {std::max(1, static_cast<int>(std::lround(width))), output.height};
    }
    // The output is as narrow as the aspect or narrower, so its width is kept and rounding may not
    // push the height past the output.
    const double height = static_cast<double>(output.width) * aspect.height / aspect.width;
    return {output.width,
            std::max(1, std::min(output.height, static_cast<int>(std::lround(height))))};
}

}  // namespace engine
