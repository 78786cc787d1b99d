/*
 * Maps the chosen axis to a unit vector and adds the speed, in degrees, to that local Euler angle.
 */
#include "commands/motion/SimpleRotator.h"

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

void SimpleRotator::Update() {
    engine::Vector3 axis;
    switch (_rotationAxis) {
        case RotationAxis::XAxis:
            axis = engine::Vector3(1, 0, 0);
            break;
        case RotationAxis::YAxis:
            axis = engine::Vector3(0, 1, 0);
            break;
        case RotationAxis::ZAxis:
            axis = engine::Vector3(0, 0, 1);
            break;
        // A value outside the three named axes, possible through a cast, leaves the rotation as it
        // is.
        default:
            return;
    }
    engine::Transform* transform = GetTransform();
    transform->SetLocalEulerAngles(transform->LocalEulerAngles() + axis * _rotationSpeed);
}
