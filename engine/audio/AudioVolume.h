#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Volumes are 0..1; anything else (NaN included) is brought into that range.
inline float ClampVolume(float volume) {
    if (std::isnan(volume))
        return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
