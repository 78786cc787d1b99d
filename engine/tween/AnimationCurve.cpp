#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Exceptions.h"

namespace engine {

namespace {

void RequireFinite(const Keyframe& key) {
    if (!std::isfinite(key.time) || !std::isfinite(key.value)) {
        throw ArgumentException("A curve key needs a finite time and value", "key");
    }
}

bool EarlierTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// The cubic Hermite segment from `a` to `b` at `time` (a.time <= time < b.time).
float Segment(const Keyframe& a, const Keyframe& b, float time) {
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent))
        return a.value;
    const double span = static_cast<double>(b.time) - a.time;
    const double s = (time - a.time) / span;
    const double s2 = s * s;
    const double s3 = s2 * s;
    const double h00 = 2 * s3 - 3 * s2 + 1;
    const double h10 = s3 - 2 * s2 + s;
    const double h01 = -2 * s3 + 3 * s2;
    const double h11 = s3 - s2;
    return static_cast<float>(h00 * a.value + h10 * span * a.outTangent + h01 * b.value +
                              h11 * span * b.inTangent);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    for (const Keyframe& key : _keys)
        RequireFinite(key);
    std::stable_sort(_keys.begin(), _keys.end(), EarlierTime);
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    const float span = time1 - time0;
    const float slope = span != 0 ? (value1 - value0) / span : 0;
    return AnimationCurve({{time0, value0, 0, slope}, {time1, value1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
    return AnimationCurve({{time0, value0, 0, 0}, {time1, value1, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty())
        return 0;
    // !(time > first) also sends NaN to the first value.
    if (!(time > _keys.front().time))
        return _keys.front().value;
    if (time >= _keys.back().time)
        return _keys.back().value;
    // The first key after `time`; the one before it is at or before `time`, so the
    // segment between them always has a positive span.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    return Segment(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    RequireFinite(key);
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key, EarlierTime);
    if (at != _keys.end() && at->time == key.time)
        return -1;
    // The index is taken before inserting: the insert may move the storage.
    const auto index = at - _keys.begin();
    _keys.insert(at, key);
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length())
        throw ArgumentOutOfRangeException("index");
    _keys.erase(_keys.begin() + index);
}

}  // namespace engine
