#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenInterpolation.h"

namespace engine {

// A tween of one value of type T (int, float, Color, Vector2, Vector3,
// Quaternion): it reads the start from its target when it starts to move and
// writes the interpolated value every frame.
//
// In relative mode the given value is an offset: the end is the start plus it
// (for rotations, the start turned further by it).
template <typename T>
class ValueTween : public Tween {
public:
    using ValueType = T;

    ValueTween& SetRelative(bool relative) {
        _relative = relative;
        return *this;
    }
    bool IsRelative() const { return _relative; }

    // The value as given: the end, or the offset in relative mode.
    const T& TargetValue() const { return _to; }
    // The captured start and the resolved end (meaningful once it started).
    const T& StartValue() const { return _start; }
    const T& EndValue() const { return _end; }

protected:
    ValueTween(Object* target, std::string targetTypeName, const T& to, float duration)
        : Tween(target, std::move(targetTypeName), duration), _to(to), _start(to), _end(to) {}
    template <std::size_t N>
    ValueTween(Object* target, const char (&targetTypeName)[N], const T& to, float duration)
        : ValueTween(target, std::string_view(targetTypeName, N - 1), to, duration) {}
    ValueTween(Object* target, std::string_view targetTypeName, const T& to, float duration)
        : Tween(target, targetTypeName, duration), _to(to), _start(to), _end(to) {}

    virtual T Read() const = 0;
    virtual void Write(const T& value) = 0;
    // The value at eased progress `eased`; a path tween replaces the straight line.
    virtual T ValueAt(float eased) const { return TweenInterpolate(_start, _end, eased); }

    void CaptureStart() override {
        _start = Read();
        _end = _relative ? TweenOffset(_start, _to) : _to;
    }
    void Apply(float eased) override { Write(ValueAt(eased)); }

private:
    T _to;
    T _start;
    T _end;
    bool _relative = false;
};

using IntTween = ValueTween<int>;
using FloatTween = ValueTween<float>;
using ColorTween = ValueTween<Color>;
using Vector2Tween = ValueTween<Vector2>;
using Vector3Tween = ValueTween<Vector3>;
using QuaternionTween = ValueTween<Quaternion>;

}  // namespace engine
