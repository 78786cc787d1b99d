/*
 * Builds each kind of tween from pooled memory and returns it without playing it. The Euler,
 * position and scale builders share one helper and differ only in the TransformProperty they pass,
 * while the quaternion builders pass a local or world flag. Alpha is the one with logic of its
 * own: it wraps a colour target's accessors in a float target.
 */
#include "engine/tween/Tweens.h"

#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

std::shared_ptr<TransformTween> TransformVector(Transform* target, TransformProperty property,
                                                const Vector3& to, float duration) {
    return MakePooled<TransformTween>(target, property, to, duration);
}

}  // namespace

std::shared_ptr<TransformTween> Tweens::MoveLocal(Transform* target, const Vector3& to,
                                                  float duration) {
    return TransformVector(target, TransformProperty::LocalPosition, to, duration);
}

std::shared_ptr<TransformTween> Tweens::Move(Transform* target, const Vector3& to, float duration) {
    return TransformVector(target, TransformProperty::Position, to, duration);
}

std::shared_ptr<TransformTween> Tweens::ScaleLocal(Transform* target, const Vector3& to,
                                                   float duration) {
    return TransformVector(target, TransformProperty::LocalScale, to, duration);
}

std::shared_ptr<TransformTween> Tweens::RotateLocal(Transform* target, const Vector3& degrees,
                                                    float duration) {
    return TransformVector(target, TransformProperty::LocalEulerAngles, degrees, duration);
}

std::shared_ptr<TransformTween> Tweens::Rotate(Transform* target, const Vector3& degrees,
                                               float duration) {
    return TransformVector(target, TransformProperty::EulerAngles, degrees, duration);
}

std::shared_ptr<TransformRotationTween> Tweens::RotateLocal(Transform* target, const Quaternion& to,
                                                            float duration) {
    // True turns the local rotation; the world variant below passes false.
    return MakePooled<TransformRotationTween>(target, true, to, duration);
}

std::shared_ptr<TransformRotationTween> Tweens::Rotate(Transform* target, const Quaternion& to,
                                                       float duration) {
    return MakePooled<TransformRotationTween>(target, false, to, duration);
}

std::shared_ptr<SplineTween> Tweens::Spline(Transform* target, const CubicBezier& path,
                                            float duration) {
    return MakePooled<SplineTween>(target, path, duration);
}

std::shared_ptr<FloatTween> Tweens::Alpha(TweenTarget<Color> colour, float to, float duration) {
    // Starts with empty accessors, which is how the target stays when there is no owner.
    TweenTarget<float> alpha{colour.owner, nullptr, nullptr, std::move(colour.typeName)};
    // The accessors are checked only with an owner, so a null target gives a tween without target
    // instead of an exception.
    if (colour.owner) {
        if (!colour.get)
            throw ArgumentNullException("get");
        if (!colour.set)
            throw ArgumentNullException("set");
        alpha.get = [get = colour.get] { return get().a; };
        // The getter is copied because both lambdas need it. With a current colour of (0.2, 0.4,
        // 0.6, 1), writing 0.5 sets (0.2, 0.4, 0.6, 0.5).
        alpha.set = [get = colour.get, set = std::move(colour.set)](const float& value) {
            set(get().WithAlpha(value));
        };
    }
    return MakePooled<AccessorTween<float>>(std::move(alpha), to, duration);
}

}  // namespace engine
