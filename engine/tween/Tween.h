#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseType.h"

namespace engine {

class Object;
class Scene;
class TweenManager;

enum class TweenState {
    Idle,       // built, not played
    Delayed,    // played, waiting out its delay
    Running,    // moving its value
    Completed,  // reached its end (by time or Complete) and ran its handler
    Killed,     // stopped where it stood; its handler never runs
};

// One value of one target moving to an end value over a duration: the untyped
// part of every tween (timing, ease, delay, completion, target liveness).
//
// Tweens are held by shared ownership: the caller builds one, configures it and
// plays it; the manager keeps it while it plays. A tween plays once; it is never
// reset for another run, so a handle to it stays valid and meaningful after it
// ends (only its memory is recycled, once the last handle has let go).
//
// A duration of zero (or less) takes no time: the tween ends on its first frame
// step after any delay.
//
// The target is held weakly. Once it is destroyed the tween never reads or
// writes it again; with the manager's watchdog on, the tween is killed.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using CompletionHandler = std::function<void(Tween&)>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Seconds before the value starts to move; negative counts as none. Set it
    // before playing: a playing tween keeps the delay it started with.
    // Every tween built is given its delay and ease: both are kept inline.
    Tween& SetDelay(float seconds) {
        _delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
        if (_state == TweenState::Idle)
            _delayLeft = _delay;
        return *this;
    }
    // Throws ArgumentOutOfRangeException for a value outside EaseType. Replaces a curve.
    Tween& SetEase(EaseType ease) {
        if (!Ease::IsDefined(static_cast<int>(ease)))
            Ease::Validate(ease);
        _ease = ease;
        _curve.reset();
        return *this;
    }
    // Shapes the progress with an authored curve over [0, 1] instead of an ease.
    Tween& SetEaseCurve(AnimationCurve curve);
    // Runs on real time, unaffected by the time scale.
    Tween& SetUseUnscaledTime(bool unscaled);
    // Spares the tween when the manager removes tweens on a scene load.
    Tween& SetKeepOnSceneLoad(bool keep);
    // The one handler run when the tween completes; it replaces any earlier one.
    // It is released once the tween ends (completed or killed).
    Tween& SetOnComplete(CompletionHandler handler);
    // The same, with an owner released together with the handler: what the
    // handler works on can live there, so the handler itself captures only
    // plain pointers and needs no heap storage.
    Tween& SetOnComplete(CompletionHandler handler, std::shared_ptr<void> owner);

    // Starts the tween on the current manager (TweenManager::Require). The start
    // value is captured when the value starts to move: at once without a delay,
    // else when the delay ends. Playing a playing tween does nothing; playing one
    // that has ended throws InvalidOperationException.
    void Play();
    // Stops where it stands: the value stays, the handler never runs.
    void Kill();
    // Jumps to the end value and runs the handler once. A tween still in its
    // delay (or never played) captures its start first.
    void Complete();

    TweenState State() const { return _state; }
    // Playing counts the delay.
    bool IsPlaying() const {
        return _state == TweenState::Delayed || _state == TweenState::Running;
    }
    bool IsDone() const { return _state == TweenState::Completed || _state == TweenState::Killed; }
    // Killed because its target was destroyed.
    bool WasTargetLost() const { return _targetLost; }

    float Duration() const { return _duration; }
    float Delay() const { return _delay; }
    // Seconds moved so far (the delay not counted).
    float Elapsed() const { return _elapsed; }
    EaseType GetEase() const { return _ease; }
    bool HasEaseCurve() const { return _curve.has_value(); }
    bool UsesUnscaledTime() const { return _unscaledTime; }
    bool KeepsOnSceneLoad() const { return _keepOnSceneLoad; }
    // The eased progress at `elapsed` seconds: 0 at the start, 1 at the end
    // (0 again for Punch).
    float EasedProgress(float elapsed) const;

    // Whether the tween was given a target at all (alive or not).
    bool HasTarget() const { return _hasTarget; }
    bool IsTargetAlive() const { return _target.IsAlive(); }
    // The target object, or null once it is destroyed.
    Object* TargetObject() const { return _target.Get(); }
    // The target's name (a component is known by its object's name), or empty.
    std::string TargetName() const;
    // What kind of object the target is, e.g. "Transform"; stays after it is destroyed.
    const std::string& TargetTypeName() const { return _targetTypeName; }
    // The scene the target lives in, or null.
    Scene* TargetScene() const;

protected:
    Tween(Object* target, std::string targetTypeName, float duration);
    // A type name known when the program is built ("Transform"): its length is
    // known too, so it is written straight into place.
    template <std::size_t N>
    Tween(Object* target, const char (&targetTypeName)[N], float duration)
        : Tween(target, std::string_view(targetTypeName, N - 1), duration) {}
    Tween(Object* target, std::string_view targetTypeName, float duration);

    // Reads the start from the target (the target is alive).
    virtual void CaptureStart() = 0;
    // Writes the value at eased progress `eased` (the target is alive).
    virtual void Apply(float eased) = 0;

private:
    friend class TweenManager;

    // The manager took the tween.
    void Start();
    void Advance(float scaledDelta, float unscaledDelta);
    void BeginMoving();
    void Finish();
    void ApplyIfAlive(float eased);
    void End(TweenState state);
    void LoseTarget();

    Ref<Object> _target;
    bool _hasTarget;
    std::string _targetTypeName;
    float _duration;
    float _delay = 0;
    float _delayLeft = 0;
    float _elapsed = 0;
    EaseType _ease = DEFAULT_EASE;
    std::optional<AnimationCurve> _curve;
    bool _unscaledTime = false;
    bool _keepOnSceneLoad = false;
    bool _startCaptured = false;
    bool _targetLost = false;
    TweenState _state = TweenState::Idle;
    CompletionHandler _onComplete;
    std::shared_ptr<void> _completionOwner;
};

}  // namespace engine
