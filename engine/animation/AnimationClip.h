#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/tween/EaseType.h"

namespace engine {

class GameObject;

// What a track of a clip drives on its object.
enum class AnimatedProperty {
    LocalPosition,     // x, y, z
    LocalScale,        // x, y, z
    LocalEulerAngles,  // x, y, z in degrees
    AnchoredPosition,  // x, y of a UI rectangle
    SizeDelta,         // x, y of a UI rectangle
    Color,             // r, g, b, a of a UI graphic, else of a sprite renderer
    Alpha,             // x: a canvas group's alpha, else a graphic's, else a sprite renderer's
    FillAmount,        // x of a UI image
    Active,            // x: the object is active while x >= 0.5
};

// A value at a time; the ease shapes the way to the next keyframe.
struct ClipKeyframe {
    float time = 0.0f;
    Vector4 value;
    EaseType ease = EaseType::Linear;
};

// One property of one object below the animated object, found by a path of
// child names ("Panel/Icon"; empty for the animated object itself).
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<ClipKeyframe> keys;
};

// A named moment of a clip at which the animator raises an event.
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
};

// A timeline: tracks of keyframes and events at chosen times, `Length`
// seconds long, played once or looping by an animator. Before a track's
// first keyframe it holds the first value, after its last the last.
class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    // Negative or not finite counts as 0.
    void SetLength(float seconds);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    // Keyframes are kept in time order.
    AnimationClip& AddTrack(AnimationTrack track);
    AnimationClip& AddEvent(float time, std::string name);
    const std::vector<AnimationTrack>& Tracks() const { return _tracks; }
    // In time order (equal times in the order added).
    const std::vector<AnimationEvent>& Events() const { return _events; }

    // A track's value at `time`.
    static Vector4 Evaluate(const AnimationTrack& track, float time);
    // Writes every track's value at `time` onto the objects below `root`;
    // tracks whose object or component is missing are skipped.
    void Sample(GameObject& root, float time) const;

private:
    static void Apply(GameObject& target, AnimatedProperty property, const Vector4& value);

    std::string _name;
    float _length = 0.0f;
    bool _loop = false;
    std::vector<AnimationTrack> _tracks;
    std::vector<AnimationEvent> _events;
};

}  // namespace engine
