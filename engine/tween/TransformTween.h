#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/LockedVector3Axis.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Transform;

// Which vector of a transform a TransformTween drives.
enum class TransformProperty {
    LocalPosition,
    Position,  // world
    LocalScale,
    LocalEulerAngles,  // degrees
    EulerAngles,       // world, degrees
};

// A tween of a transform's position, scale or Euler angles. Euler angles are
// tweened as plain vectors, so (0, 0, 360) turns a full circle.
//
// Locked axes keep the transform's current value on every write: only the other
// axes follow the tween (another tween, or the game, may drive the locked ones).
class TransformTween final : public ValueTween<Vector3> {
public:
    TransformTween(Transform* target, TransformProperty property, const Vector3& to,
                   float duration);

    TransformTween& SetLockedAxes(LockedVector3Axis axes);
    LockedVector3Axis LockedAxes() const { return _locked; }
    TransformProperty Property() const { return _property; }

protected:
    Vector3 Read() const override;
    void Write(const Vector3& value) override;

private:
    Transform* Target() const;

    TransformProperty _property;
    LockedVector3Axis _locked = LockedVector3Axis::None;
};

// A tween of a transform's rotation as a quaternion (spherical interpolation).
class TransformRotationTween final : public ValueTween<Quaternion> {
public:
    TransformRotationTween(Transform* target, bool local, const Quaternion& to, float duration);

    bool IsLocal() const { return _local; }

protected:
    Quaternion Read() const override;
    void Write(const Quaternion& value) override;

private:
    Transform* Target() const;

    bool _local;
};

}  // namespace engine
