#pragma once

#include <vector>

namespace engine {

// One key of an authored curve: the value at a time, and the slopes (value per
// second) with which the curve arrives at and leaves the key. A non-finite slope
// makes the segment on that side a step.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// An authored curve: keys sorted by time joined by cubic Hermite segments. Before
// the first key the curve holds the first value, after the last the last value.
// An empty curve is 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time (equal times keep their order).
    // Throws ArgumentException for a key whose time or value is not finite.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (time0, value0) to (time1, value1).
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    // Flat at both ends, an S between them.
    static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);

    float Evaluate(float time) const;

    // Inserts the key in time order and returns its index, or -1 when a key with
    // that time exists already (the curve is unchanged then).
    int AddKey(const Keyframe& key);
    // Throws ArgumentOutOfRangeException for an index outside the keys.
    void RemoveKey(int index);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
