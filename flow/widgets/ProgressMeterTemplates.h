#pragma once

#include <string>

#include "engine/math/Vector2.h"

class ProgressMeter;

namespace engine {
class RectTransform;
}  // namespace engine

// The game's standard fill bar, built from the meter art under
// "Sprites/UI/Meter/": a rounded track, a preview fill and the main fill over
// it, a shimmer that sweeps the bar while it is nearly full, and a shake on
// each change. Its colours are the game's gold filling toward green when full.
class ProgressMeterTemplates {
public:
    ProgressMeterTemplates() = delete;

    static constexpr const char* TRACK_SPRITE = "Sprites/UI/Meter/Track";
    static constexpr const char* FILL_SPRITE = "Sprites/UI/Meter/Fill";
    static constexpr const char* SHIMMER_SPRITE = "Sprites/UI/Meter/Shimmer";
    // The pool of the shimmer images, shared by every standard meter.
    static constexpr const char* SHIMMER_POOL = "ProgressMeterShimmer";
    // The fill art leaves this share of its width empty at each end.
    static constexpr float END_PADDING = 0.02f;
    // Kicks of the standard bar stay small: a few canvas units per tenth.
    static constexpr float SHAKE_MAGNITUDE = 0.4f;

    // A meter of `size` canvas units centred in `parent`; call
    // InitializeProgressMeter on it before use.
    static ProgressMeter* Build(engine::RectTransform* parent, engine::Vector2 size,
                                const std::string& name = "ProgressMeter");
};
