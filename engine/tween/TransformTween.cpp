/*
 * Connects vector and quaternion tweens to a transform's getters and setters. Each class fixes at
 * construction which value it drives, and its Read and Write choose the matching accessor from
 * that same field, so both work in one space. Both look the target up again on each call, because
 * it may have been destroyed in between. The vector tween's Write also calls Read when an axis is
 * locked, to keep that axis as it stands.
 */
#include "engine/tween/TransformTween.h"

#include "engine/core/Transform.h"

namespace engine {

TransformTween::TransformTween(Transform* target, TransformProperty property, const Vector3& to,
                               float duration)
    : ValueTween<Vector3>(target, "Transform", to, duration), _property(property) {}

TransformTween& TransformTween::SetLockedAxes(LockedVector3Axis axes) {
    // Replaces the whole set instead of adding to it, so locking two axes takes X | Y in one call.
    // Write looks at the set each time, so a change made while playing applies from the next
    // write.
    _locked = axes;
    return *this;
}

Transform* TransformTween::Target() const {
    // The cast needs no check because the constructor accepts only a Transform pointer; a
    // destroyed target comes back as null.
    return static_cast<Transform*>(TargetObject());
}

Vector3 TransformTween::Read() const {
    const Transform* transform = Target();
    if (!transform)
        return Vector3::Zero();
    switch (_property) {
        case TransformProperty::LocalPosition:
            return transform->LocalPosition();
        case TransformProperty::Position:
            return transform->Position();
        case TransformProperty::LocalScale:
            return transform->LocalScale();
        case TransformProperty::LocalEulerAngles:
            return transform->LocalEulerAngles();
        case TransformProperty::EulerAngles:
            return transform->EulerAngles();
    }
    return Vector3::Zero();
}

void TransformTween::Write(const Vector3& value) {
    Transform* transform = Target();
    if (!transform)
        return;
    Vector3 written = value;
    // Only the X, Y and Z bits are tested, so None combined with X still locks X. With nothing
    // locked, the extra read of the transform is skipped.
    const bool anyLocked = IsAxisLocked(_locked, LockedVector3Axis::X) ||
                           IsAxisLocked(_locked, LockedVector3Axis::Y) ||
                           IsAxisLocked(_locked, LockedVector3Axis::Z);
    if (anyLocked) {
        // Read uses the same property as the setter below, so the components mix in one space.
        // With X | Y locked, a tween value of (1, 2, 3) over a current (7, 8, 9) writes (7, 8, 3).
        const Vector3 current = Read();
        if (IsAxisLocked(_locked, LockedVector3Axis::X))
            written.x = current.x;
        if (IsAxisLocked(_locked, LockedVector3Axis::Y))
            written.y = current.y;
        if (IsAxisLocked(_locked, LockedVector3Axis::Z))
            written.z = current.z;
    }
    switch (_property) {
        case TransformProperty::LocalPosition:
            transform->SetLocalPosition(written);
            break;
        case TransformProperty::Position:
            transform->SetPosition(written);
            break;
        case TransformProperty::LocalScale:
            transform->SetLocalScale(written);
            break;
        case TransformProperty::LocalEulerAngles:
            transform->SetLocalEulerAngles(written);
            break;
        case TransformProperty::EulerAngles:
            transform->SetEulerAngles(written);
            break;
    }
}

TransformRotationTween::TransformRotationTween(Transform* target, bool local, const Quaternion& to,
                                               float duration)
    : ValueTween<Quaternion>(target, "Transform", to, duration), _local(local) {}

Transform* TransformRotationTween::Target() const {
    return static_cast<Transform*>(TargetObject());
}

Quaternion TransformRotationTween::Read() const {
    const Transform* transform = Target();
    if (!transform)
        return Quaternion::Identity();
    // Write branches on the same flag; reading one space and writing the other would make a
    // transform under a rotated parent jump.
    return _local ? transform->LocalRotation() : transform->Rotation();
}

void TransformRotationTween::Write(const Quaternion& value) {
    Transform* transform = Target();
    if (!transform)
        return;
    if (_local) {
        transform->SetLocalRotation(value);
    } else {
        transform->SetRotation(value);
    }
}

}  // namespace engine
