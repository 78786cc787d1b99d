/*
 * Stores keyframe tracks and named events, and poses an object hierarchy for a given time. Adding
 * a track or event keeps its times in ascending order, which evaluation relies on to find the
 * surrounding keys. Sampling resolves each track's path from the root, computes the eased value
 * and writes it to the matching component. It neither wraps the time to the clip's length nor
 * fires events.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// NaN, infinity and negative numbers all become 0, so -2 gives 0 while 1.5 stays 1.5.
float NonNegative(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

Color AsColor(const Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}

// An empty path means the root itself; a path that matches nothing gives null.
GameObject* Find(GameObject& root, const std::string& path) {
    if (path.empty())
        return &root;
    Transform* found = root.GetTransform()->Find(path);
    return found ? found->GetGameObject() : nullptr;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name)), _length(NonNegative(length)), _loop(loop) {}

void AnimationClip::SetLength(float seconds) {
    _length = NonNegative(seconds);
}

AnimationClip& AnimationClip::AddTrack(AnimationTrack track) {
    // Evaluate searches these keys by bisection, so they must be sorted. The stable sort keeps
    // keys with equal times in the order given, which decides the values on either side of a step.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const ClipKeyframe& a, const ClipKeyframe& b) { return a.time < b.time; });
    _tracks.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name) {
    AnimationEvent event{NonNegative(time), std::move(name)};
    // Searching for the first later event places a new one after those with the same time, so
    // events at equal times keep the order they were added.
    auto at =
        std::upper_bound(_events.begin(), _events.end(), event.time,
                         [](float t, const AnimationEvent& existing) { return t < existing.time; });
    _events.insert(at, std::move(event));
    return *this;
}

Vector4 AnimationClip::Evaluate(const AnimationTrack& track, float time) {
    const std::vector<ClipKeyframe>& keys = track.keys;
    if (keys.empty())
        return {};
    // Before the first key and after the last one, the end values are held instead of
    // extrapolated.
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // With time strictly between the first and last key, `next` is neither the beginning nor the
    // end, so the key before it exists. For keys at 0, 1, 1 and 2, time 1 selects the second key
    // at 1 and the key at 2.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](float t, const ClipKeyframe& key) { return t < key.time; });
    const ClipKeyframe& to = *next;
    const ClipKeyframe& from = *(next - 1);
    // Positive even with duplicate times, since `from` is at or before the time and `to` is after
    // it.
    const float span = to.time - from.time;
    // The ease belongs to the key that the segment leaves. With linear easing, keys 0 at time 0
    // and 10 at time 2 give 2.5 at time 0.5.
    const float eased = Ease::Evaluate(from.ease, time - from.time, span);
    // Unclamped, so an ease that overshoots can carry the value past the key.
    return Vector4::LerpUnclamped(from.value, to.value, eased);
}

void AnimationClip::Sample(GameObject& root, float time) const {
    // Tracks apply in the order added, so a later one wins when two write the same value.
    for (const AnimationTrack& track : _tracks) {
        // Without keys Evaluate returns a default value, which would overwrite the object's state.
        if (track.keys.empty())
            continue;
        if (GameObject* target = Find(root, track.path))
            Apply(*target, track.property, Evaluate(track, time));
    }
}

void AnimationClip::Apply(GameObject& target, AnimatedProperty property, const Vector4& value) {
    Transform* transform = target.GetTransform();
    // Null for an object with a plain transform; the anchored position and size cases then do
    // nothing.
    auto* rect = dynamic_cast<RectTransform*>(transform);
    switch (property) {
        case AnimatedProperty::LocalPosition:
            transform->SetLocalPosition(value.XYZ());
            break;
        case AnimatedProperty::LocalScale:
            transform->SetLocalScale(value.XYZ());
            break;
        case AnimatedProperty::LocalEulerAngles:
            transform->SetLocalEulerAngles(value.XYZ());
            break;
        case AnimatedProperty::AnchoredPosition:
            if (rect)
                rect->SetAnchoredPosition({value.x, value.y});
            break;
        case AnimatedProperty::SizeDelta:
            if (rect)
                rect->SetSizeDelta({value.x, value.y});
            break;
        case AnimatedProperty::Color:
            // A UI graphic takes precedence over a sprite renderer, and an object with neither is
            // left alone.
            if (auto* graphic = target.GetComponent<Graphic>()) {
                graphic->SetColor(AsColor(value));
            } else if (auto* sprite = target.GetComponent<SpriteRenderer>()) {
                sprite->SetColor(AsColor(value));
            }
            break;
        case AnimatedProperty::Alpha:
            // A canvas group comes first. Otherwise only the alpha of the current colour is
            // replaced, so a Color track applied later on the same graphic overwrites it.
            if (auto* group = target.GetComponent<CanvasGroup>()) {
                group->SetAlpha(value.x);
            } else if (auto* graphic = target.GetComponent<Graphic>()) {
                graphic->SetColor(graphic->GetColor().WithAlpha(value.x));
            } else if (auto* sprite = target.GetComponent<SpriteRenderer>()) {
                sprite->SetColor(sprite->GetColor().WithAlpha(value.x));
            }
            break;
        case AnimatedProperty::FillAmount:
            if (auto* image = target.GetComponent<Image>())
                image->SetFillAmount(value.x);
            break;
        case AnimatedProperty::Active:
            // Turns the interpolated number into a switch: 0.49 deactivates the object and 0.5
            // activates it.
            target.SetActive(value.x >= 0.5f);
            break;
    }
}

}  // namespace engine
