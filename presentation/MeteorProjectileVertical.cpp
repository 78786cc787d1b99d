#include "presentation/MeteorProjectileVertical.h"

namespace {

constexpr float REST = MeteorProjectilePair::REST_SCALE;
// Both keep the turn their template gives them; the bottom one is drawn flipped.
const MeteorProjectilePair::EndLayout TOP_LAYOUT{
    {0.0f, 0.235f, 0.0f}, {REST, REST, REST},   false, 0.0f,
    {0.0f, 0.2f, 0.0f},   engine::Vector3::Up()};
const MeteorProjectilePair::EndLayout BOTTOM_LAYOUT{
    {0.0f, -0.235f, 0.0f}, {REST, -REST, REST},    false, 0.0f,
    {0.0f, -0.2f, 0.0f},   engine::Vector3::Down()};

}  // namespace

const MeteorProjectilePair::EndLayout& MeteorProjectileVertical::Layout(std::size_t end) const {
    return end == TOP ? TOP_LAYOUT : BOTTOM_LAYOUT;
}
