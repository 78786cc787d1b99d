#pragma once

namespace engine {

// How a renderer's pixels combine with what is already drawn. Only modes that
// SDL's software renderer implements exactly like the accelerated ones are
// offered, so screenshots taken offscreen show what a window shows.
enum class BlendMode {
    Alpha,     // result = source * source alpha + destination * (1 - source alpha)
    Additive,  // result = source * source alpha + destination (glows, sparks)
};

}  // namespace engine
