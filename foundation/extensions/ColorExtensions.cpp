/*
 * Picks a colour and an alpha from a gradient's two key lists by position, without blending
 * between keys.
 */
#include "foundation/extensions/ColorExtensions.h"

#include <algorithm>

namespace KeloUtilities {

namespace {
// `index` clamped to the positions of a list of `count` entries (count > 0).
std::size_t ClampIndex(int index, std::size_t count) {
    return static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(count) - 1));
}
}  // namespace

engine::Color ColorExtensions::GetColorFromGradient(const Gradient& gradient, int index) {
    engine::Color color = engine::Color::White();
    int clamped = std::max(index, 0);
    if (!gradient.colorKeys.empty()) {
        const std::size_t at = ClampIndex(index, gradient.colorKeys.size());
        color = gradient.colorKeys[at].color;
        clamped = static_cast<int>(at);
    }
    // The alpha lookup starts from the clamped colour position: with 3 colour keys and 5 alpha
    // keys, index 9 becomes 2 and takes alpha key 2, not 4.
    color.a = gradient.alphaKeys.empty()
                  ? 1.0f
                  : gradient.alphaKeys[ClampIndex(clamped, gradient.alphaKeys.size())].alpha;
    return color;
}

}  // namespace KeloUtilities
