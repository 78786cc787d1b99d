#pragma once

#include "engine/math/Color.h"
#include "foundation/extensions/Gradient.h"

namespace KeloUtilities {

// Copies of colours with parts replaced or picked from a gradient's keys.
class ColorExtensions {
public:
    ColorExtensions() = delete;

    static constexpr engine::Color CopyWithAlpha(const engine::Color& color, float alpha) {
        return {color.r, color.g, color.b, alpha};
    }

    // The colour key at `index` (clamped to the keys there are) with the alpha key at the same
    // index. A gradient with fewer alpha keys takes its last one; one without alpha keys is
    // opaque, and one without colour keys white.
    static engine::Color GetColorFromGradient(const Gradient& gradient, int index);
};

}  // namespace KeloUtilities
