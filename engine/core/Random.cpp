#include "engine/core/Random.h"

#include <cstdint>

namespace engine {

namespace {

Random::State& Current() {
    static Random::State state = [] {
        Random::State s{};
        return s;
    }();
    static bool seeded = false;
    if (!seeded) {
        seeded = true;
        Random::InitState(0x5EED1234u);
    }
    return state;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    // Spread the seed over the four words with the usual linear step so that a
    // small seed still gives a well-mixed state (never all zero).
    State& s = Current();
    s.s0 = seed;
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    if ((s.s0 | s.s1 | s.s2 | s.s3) == 0)
        s.s0 = 1;
}

std::uint32_t Random::NextUInt() {
    State& s = Current();
    std::uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (minInclusive == maxExclusive)
        return minInclusive;
    // Work in 64 bits so that the span of the full int range cannot overflow.
    const bool reversed = maxExclusive < minInclusive;
    const std::int64_t low = reversed ? maxExclusive : minInclusive;
    const std::int64_t high = reversed ? minInclusive : maxExclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(high - low);
    const std::uint64_t draw = static_cast<std::uint64_t>(NextUInt()) % span;
    if (reversed)
        return static_cast<int>(high - static_cast<std::int64_t>(draw));
    return static_cast<int>(low + static_cast<std::int64_t>(draw));
}

float Random::Value() {
    // 24 bits of mantissa over [0, 2^24], so both 0 and 1 can come up.
    const std::uint32_t bits = NextUInt() % ((1u << 24) + 1u);
    return static_cast<float>(bits) / static_cast<float>(1u << 24);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    return minInclusive + (maxInclusive - minInclusive) * t;
}

Random::State Random::GetState() {
    return Current();
}
void Random::SetState(const State& state) {
    Current() = state;
}

}  // namespace engine
