#pragma once

#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AccessorTween.h"
#include "engine/tween/SplineTween.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenProperties.h"

namespace engine {

class Transform;

// Builds tweens. Each is built stopped, with the default ease (QuartIn), no
// delay and no handler: configure it, then Play it. A null target gives a tween
// without target (HasTarget is false), which moves nothing.
//
// Values of components without a tween class of their own (a sprite's or a UI
// graphic's colour, a UI rectangle's anchored position or size, a canvas
// group's alpha, an image's fill, a source's volume) are tweened through Value
// with a TweenTarget, or by name through Property once the component class has
// registered the name.
class Tweens {
public:
    static std::shared_ptr<TransformTween> MoveLocal(Transform* target, const Vector3& to,
                                                     float duration);
    // World position.
    static std::shared_ptr<TransformTween> Move(Transform* target, const Vector3& to,
                                                float duration);
    static std::shared_ptr<TransformTween> ScaleLocal(Transform* target, const Vector3& to,
                                                      float duration);
    // Euler angles in degrees, local or world.
    static std::shared_ptr<TransformTween> RotateLocal(Transform* target, const Vector3& degrees,
                                                       float duration);
    static std::shared_ptr<TransformTween> Rotate(Transform* target, const Vector3& degrees,
                                                  float duration);
    static std::shared_ptr<TransformRotationTween> RotateLocal(Transform* target,
                                                               const Quaternion& to,
                                                               float duration);
    static std::shared_ptr<TransformRotationTween> Rotate(Transform* target, const Quaternion& to,
                                                          float duration);
    // The world position along an arc from path.p0 to path.p3.
    static std::shared_ptr<SplineTween> Spline(Transform* target, const CubicBezier& path,
                                               float duration);

    // The alpha channel of a colour reached through `colour`: r, g and b are
    // read back and kept on every write, so another tween may drive them.
    static std::shared_ptr<FloatTween> Alpha(TweenTarget<Color> colour, float to, float duration);

    template <typename T>
    static std::shared_ptr<ValueTween<T>> Value(TweenTarget<T> target, const T& to,
                                                float duration) {
        return MakePooled<AccessorTween<T>>(std::move(target), to, duration);
    }

    // A registered named property ("alpha", "fillAmount", "color", "volume").
    template <typename T>
    static std::shared_ptr<ValueTween<T>> Property(Object* target, std::string_view name,
                                                   const T& to, float duration) {
        return TweenProperties::Create<T>(target, name, to, duration);
    }
};

}  // namespace engine
