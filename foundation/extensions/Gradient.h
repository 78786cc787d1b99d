#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace KeloUtilities {

// A colour ramp authored as separate colour and alpha keys, each at a time in [0, 1].
struct GradientColorKey {
    engine::Color color;
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
};

}  // namespace KeloUtilities
