#include "presentation/MeteorProjectileHorizontal.h"

namespace {

constexpr float REST = MeteorProjectilePair::REST_SCALE;
// The left projectile is the right one mirrored: drawn flipped and turned a
// quarter clockwise. The right one keeps the turn its template gives it.
const MeteorProjectilePair::EndLayout LEFT_LAYOUT{
    {-0.235f, 0.0f, 0.015f}, {REST, -REST, REST},    true, -90.0f,
    {-0.2f, 0.0f, 0.015f},   engine::Vector3::Left()};
const MeteorProjectilePair::EndLayout RIGHT_LAYOUT{
    {0.235f, 0.0f, 0.015f}, {REST, REST, REST},      false, 0.0f,
    {0.2f, 0.0f, 0.015f},   engine::Vector3::Right()};

}  // namespace

const MeteorProjectilePair::EndLayout& MeteorProjectileHorizontal::Layout(std::size_t end) const {
    return end == LEFT ? LEFT_LAYOUT : RIGHT_LAYOUT;
}
