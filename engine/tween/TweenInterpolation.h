#pragma once

#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// How each tweened value type moves between its start and end, and how a
// relative tween's offset combines with the start. The factor is the eased
// progress: 0 at the start, 1 at the end, and beyond either for overshooting
// eases, which the interpolation follows (no clamping).
//
// A factor of exactly 0 or 1 gives the end point itself, so a finished tween
// sits exactly on its target.

inline float TweenInterpolate(float from, float to, float t) {
    if (t == 1)
        return to;
    return from + (to - from) * t;
}

inline int TweenInterpolate(int from, int to, float t) {
    return static_cast<int>(std::lround(from + (static_cast<double>(to) - from) * t));
}

inline Vector2 TweenInterpolate(const Vector2& from, const Vector2& to, float t) {
    if (t == 1)
        return to;
    return Vector2::LerpUnclamped(from, to, t);
}

inline Vector3 TweenInterpolate(const Vector3& from, const Vector3& to, float t) {
    if (t == 1)
        return to;
    return Vector3::LerpUnclamped(from, to, t);
}

inline Color TweenInterpolate(const Color& from, const Color& to, float t) {
    if (t == 1)
        return to;
    return Color::LerpUnclamped(from, to, t);
}

inline Quaternion TweenInterpolate(const Quaternion& from, const Quaternion& to, float t) {
    if (t == 0)
        return from;
    if (t == 1)
        return to;
    return Quaternion::SlerpUnclamped(from, to, t);
}

inline int TweenOffset(int start, int by) {
    return start + by;
}
inline float TweenOffset(float start, float by) {
    return start + by;
}
inline Vector2 TweenOffset(const Vector2& start, const Vector2& by) {
    return start + by;
}
inline Vector3 TweenOffset(const Vector3& start, const Vector3& by) {
    return start + by;
}
inline Color TweenOffset(const Color& start, const Color& by) {
    return start + by;
}
// A rotation offset turns further from the start, in the start's own frame.
inline Quaternion TweenOffset(const Quaternion& start, const Quaternion& by) {
    return start * by;
}

}  // namespace engine
