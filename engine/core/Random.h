#pragma once

#include <cstdint>

namespace engine {

// The one shared random generator (xorshift128, so sequences are the same on
// every platform). Integer ranges exclude the upper bound; float ranges include
// both ends. Tests seed it with InitState.
class Random {
public:
    static void InitState(std::uint32_t seed);

    // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    // With max < min the range runs the other way, (max, min].
    static int Range(int minInclusive, int maxExclusive);
    // [min, max], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1], both ends included.
    static float Value();

    // The raw 32-bit draw the ranges are made from.
    static std::uint32_t NextUInt();

    struct State {
        std::uint32_t s0, s1, s2, s3;
    };
    static State GetState();
    static void SetState(const State& state);
};

}  // namespace engine
