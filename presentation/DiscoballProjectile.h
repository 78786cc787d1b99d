#pragma once

#include <array>
#include <cstdint>

#include "commands/core/Command.h"
#include "commands/effects/BasicSplineToCurveIndexes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class TrailRenderer;
}  // namespace engine

// A discoball's sparkle: it waits on the discoball until its turn comes, then
// flies to its target along one of the preset S or C bends, trailing a streak.
class DiscoballProjectile : public engine::Behaviour {
public:
    static constexpr float FLIGHT_DURATION = 0.7f;
    static constexpr float CURVE_MAGNITUDE = 0.75f;
    // The bends of a mostly horizontal flight and of any other.
    static constexpr std::array<BasicSplineToCurveIndexes, 4> VERTICAL_CURVES{
        BasicSplineToCurveIndexes::HorizontalS, BasicSplineToCurveIndexes::HorizontalBackwardsS,
        BasicSplineToCurveIndexes::BothUp, BasicSplineToCurveIndexes::BothDown};
    static constexpr std::array<BasicSplineToCurveIndexes, 4> HORIZONTAL_CURVES{
        BasicSplineToCurveIndexes::VerticalS, BasicSplineToCurveIndexes::VerticalBackwardsS,
        BasicSplineToCurveIndexes::BothLeft, BasicSplineToCurveIndexes::BothRight};

    // The bend of a flight dx, dy long: entry `pick` (taken modulo 4) of the
    // vertical curves when |dx| > |dy|, else of the horizontal ones.
    static BasicSplineToCurveIndexes CurveFor(float dx, float dy, std::uint32_t pick);

    // Template wiring: the streak behind the sparkle.
    engine::Ref<engine::TrailRenderer> trail;

    // The flight from where the sparkle is now to `worldEnd` (at the sparkle's
    // own depth) along `curve`, after `delay`.
    KeloDesignPatterns::Command::CommandPtr GetFlightCommand(const engine::Vector3& worldEnd,
                                                             BasicSplineToCurveIndexes curve,
                                                             float delay);

protected:
    // Out of its pool at full size, with no streak from its last flight.
    void OnEnable() override;
};
