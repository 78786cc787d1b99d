#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {

class AnimatorController;
class Tween;
struct AnimatorTransition;

// Plays the state machine of an AnimatorController on its object: one state
// at a time, each playing its clip (once or looping) from the frame it is
// entered, and moving to another state when a transition's conditions hold.
//
// - A clip runs as one tween of the tween library (scaled time unless told
//   otherwise), kept through scene loads. Each frame it moves, the clip's
//   tracks are sampled and the events it passed are raised, in time order; an
//   event at the very start of a clip is raised when its state is entered.
// - When a clip reaches its end ClipEnded is raised with the state's name (at
//   the end of every loop for a looping one), then exit-time transitions are
//   tried at once.
// - Transitions on parameters are tried every frame after the Update step
//   (the animator's LateUpdate), at most one per frame; triggers stay set
//   until a transition uses them or they are reset.
// - Enabling the animator (or its object) starts the default state with the
//   parameters at their defaults, unless KeepStateOnDisable; disabling stops
//   the clip where it is.
//
// Unknown parameter names (and values of the wrong kind) are reported once
// per name and ignored.
class Animator : public Behaviour {
public:
    struct StateInfo {
        std::string name;
        // Seconds into the clip over its length; loops count on past 1.
        float normalizedTime = 0.0f;
        float length = 0.0f;
        bool loop = false;
        bool IsName(std::string_view state) const { return name == state; }
    };

    Animator();
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }
    // Starts the default state of the new controller when active.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    bool KeepStateOnDisable() const { return _keepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { _keepStateOnDisable = keep; }
    bool UsesUnscaledTime() const { return _unscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    bool HasState(std::string_view name) const;

    // Jumps to a state now (at a point of its clip as a fraction of its
    // length). An unknown state is reported and ignored, as is a call while
    // the animator is not playing.
    void Play(std::string_view state, float normalizedTime = 0.0f);

    StateInfo GetCurrentAnimatorStateInfo() const;
    std::string CurrentStateName() const;
    bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
    // Transitions switch at once, so there is never one in progress.
    bool IsInTransition() const { return false; }

    // Raised with the event's name when a clip passes one of its events.
    Event<const std::string&>& EventRaised() { return _eventRaised; }
    // Raised with the state's name when its clip reaches its end.
    Event<const std::string&>& ClipEnded() { return _clipEnded; }

    // Tries the transitions now (the late update does so every frame).
    void Evaluate();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::optional<std::size_t> Parameter(std::string_view name, int kind, bool report) const;
    void Restart();
    void Enter(std::size_t state, float normalizedTime);
    void StartTimeline();
    void StopTimeline();
    void OnTimeline(float time);
    void OnClipEnd();
    void FireEvents(float after, float upTo, bool includeStart);
    void Fire(const std::string& name);
    bool ExitTimeReached() const;
    bool Holds(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    void Report(std::string_view name, const std::string& problem) const;

    std::shared_ptr<const AnimatorController> _controller;
    bool _keepStateOnDisable = false;
    bool _unscaledTime = false;
    std::vector<float> _values;
    std::optional<std::size_t> _state;
    float _time = 0.0f;
    int _loops = 0;
    bool _ended = false;
    std::shared_ptr<Tween> _timeline;
    Event<const std::string&> _eventRaised;
    Event<const std::string&> _clipEnded;
    mutable std::set<std::string, std::less<>> _reported;
};

}  // namespace engine
