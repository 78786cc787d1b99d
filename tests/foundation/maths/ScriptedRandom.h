#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

#include "engine/core/Random.h"

namespace solvane::testing {

// Sets the shared generator so that its next raw draws (NextUInt) are the given values, up to
// four, to drive an operation onto exact values such as a boundary between two weights. The
// state is found by running the generator's xorshift step backwards; the result is checked,
// so a change of generator shows up here rather than as a puzzling test failure.
class ScriptedRandom {
public:
    static void NextDraws(std::initializer_list<std::uint32_t> draws) {
        if (draws.size() > 4)
            throw std::invalid_argument("at most four draws can be scripted");
        std::array<std::uint32_t, 4> out{0x9E3779B9u, 0x7F4A7C15u, 0x85EBCA6Bu, 0xC2B2AE35u};
        std::size_t i = 0;
        for (const std::uint32_t draw : draws)
            out[i++] = draw;
        engine::Random::State state{};
        state.s3 = Unstep(out[3] ^ Mix(out[2]));
        state.s0 = Unstep(out[0] ^ Mix(state.s3));
        state.s1 = Unstep(out[1] ^ Mix(out[0]));
        state.s2 = Unstep(out[2] ^ Mix(out[1]));
        engine::Random::SetState(state);
        for (std::size_t k = 0; k < draws.size(); ++k)
            if (engine::Random::NextUInt() != out[k])
                throw std::logic_error(
                    "the generator is no longer the xorshift this script inverts");
        engine::Random::SetState(state);
    }

    // Random::Value() gives exactly k / 2^24 for a raw draw k up to 2^24.
    static constexpr std::uint32_t ONE = 1u << 24;
    static constexpr std::uint32_t HALF = 1u << 23;

private:
    static std::uint32_t Mix(std::uint32_t x) { return x ^ (x >> 19); }
    // Inverts t -> t ^ (t >> 8) after s -> s ^ (s << 11).
    static std::uint32_t Unstep(std::uint32_t y) {
        const std::uint32_t t = y ^ (y >> 8) ^ (y >> 16) ^ (y >> 24);
        return t ^ (t << 11) ^ (t << 22);
    }
};

}  // namespace solvane::testing
