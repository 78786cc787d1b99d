/*
 * Compares the world position with the last one acted on and blends the rotation toward the
 * heading between them, leaving both as they are while disabled.
 */
#include "commands/motion/RotateViaMovement2D.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace {

constexpr float RAD_TO_DEG = 57.29578f;
// The engine's vector equality: closer than this squared distance is the same place.
constexpr float SAME_PLACE = 1e-10f;

}  // namespace

void RotateViaMovement2D::Update() {
    if (!isRotationEnabled)
        return;
    engine::Transform* transform = GetTransform();
    const engine::Vector3 position = transform->Position();
    // _lastPosition is not updated on this return, so slow drift adds up over frames until it
    // exceeds a distance of about 1e-5.
    if ((position - _lastPosition).SqrMagnitude() < SAME_PLACE)
        return;
    const engine::Vector3 moved = position - _lastPosition;
    const float angle = std::atan2(moved.y, moved.x) * RAD_TO_DEG;
    const engine::Quaternion toward =
        engine::Quaternion::AngleAxis(angle, engine::Vector3(0, 0, 1));
    transform->SetRotation(engine::Quaternion::Lerp(transform->Rotation(), toward, TURN_FACTOR));
    _lastPosition = position;
}
