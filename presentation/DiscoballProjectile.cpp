/*
 * Picks the bend of a sparkle's path and builds its flight as a wait followed by a spline move.
 */
#include "presentation/DiscoballProjectile.h"

#include <cmath>
#include <memory>

#include "commands/core/SerialCommand.h"
#include "commands/effects/GameObjectZestSplineTo.h"
#include "commands/queue/WaitCommand.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"

BasicSplineToCurveIndexes DiscoballProjectile::CurveFor(float dx, float dy, std::uint32_t pick) {
    // A flight with dx 3, dy 1 uses VERTICAL_CURVES, and pick 6 gives index 2, BothUp. An exact
    // diagonal falls to HORIZONTAL_CURVES.
    const auto& curves = std::abs(dx) > std::abs(dy) ? VERTICAL_CURVES : HORIZONTAL_CURVES;
    return curves[pick % curves.size()];
}

void DiscoballProjectile::OnEnable() {
    GetTransform()->SetLocalScale(engine::Vector3::One());
    if (engine::TrailRenderer* streak = trail.Get())
        streak->Clear();
}

KeloDesignPatterns::Command::CommandPtr DiscoballProjectile::GetFlightCommand(
    const engine::Vector3& worldEnd, BasicSplineToCurveIndexes curve, float delay) {
    auto flight = engine::MakePooled<KeloDesignPatterns::Command::SerialCommand>();
    flight->AddCommand(engine::MakePooled<KeloDesignPatterns::Command::WaitCommand>(delay));
    // Depth is read when the command is built, not when the wait ends, so the sparkle must already
    // be in place.
    const float depth = GetTransform()->Position().z;
    flight->AddCommand(GameObjectZestSplineTo::ViaBasicSpline(
        GetGameObject(), {worldEnd.x, worldEnd.y, depth}, FLIGHT_DURATION, curve, CURVE_MAGNITUDE,
        engine::EaseType::SineIn));
    return flight;
}
