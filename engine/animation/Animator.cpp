/*
 * Runs one controller state at a time, playing its clip through a linear tween that moves _time.
 * Enter poses the object, raises the events at the starting point and starts the tween; OnTimeline
 * samples and raises events as time moves; OnClipEnd counts a loop or marks the end, then Evaluate
 * looks for a transition that leads back into Enter. Parameter values sit in _values, at the index
 * the parameter has in the controller. Event handlers may switch the state or destroy the animator
 * in the middle of a step, hence the checks of a Ref and the state index after raising.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {

// The kinds a lookup accepts.
constexpr int BOOL_OR_TRIGGER = 1;
constexpr int TRIGGER = 2;
constexpr int NUMBER = 4;
constexpr int BOOL = 8;

// Gives a type a set of bits so that one lookup can accept several types: GetBool asks for 1 and
// takes both Bool (1|8) and Trigger (1|2), while SetBool asks for 8 and SetTrigger for 2, so
// neither writes the other's parameter. Int and Float share one bit and are interchangeable here.
int KindOf(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return BOOL_OR_TRIGGER | BOOL;
        case AnimatorParameterType::Trigger:
            return BOOL_OR_TRIGGER | TRIGGER;
        case AnimatorParameterType::Int:
        case AnimatorParameterType::Float:
            return NUMBER;
    }
    return 0;
}

// Frame times add up with float error: a clip of one second at 60 frames per
// second reaches 0.9999997 s on its 60th frame. Moments within this much of a
// frame's time count as reached in it.
constexpr float TIME_TOLERANCE = 1e-4f;

bool IsOn(Component* component) {
    if (!component->IsAlive() || component->IsDestroyRequested())
        return false;
    if (auto* behaviour = dynamic_cast<Behaviour*>(component))
        return behaviour->IsActiveAndEnabled();
    return true;
}

}  // namespace

Animator::Animator() = default;

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : _controller(std::move(controller)) {}

// The tween's getter and setter hold a bare this, so the tween must be killed before the
// animator's memory goes.
Animator::~Animator() {
    StopTimeline();
}

// The old state index means nothing in a new controller, so _state is cleared with the swap. A
// later OnEnable then goes through Restart even when _keepStateOnDisable is set.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    StopTimeline();
    _controller = std::move(controller);
    _state.reset();
    if (IsActiveAndEnabled())
        Restart();
}

// insert tells whether the name is new, which keeps a call made every frame from flooding the log.
// Parameter and state names share the one set: after a warning about a parameter 'Open', a failed
// Play('Open') logs nothing.
void Animator::Report(std::string_view name, const std::string& problem) const {
    if (_reported.insert(std::string(name)).second)
        Log::Warning("Animator on '" + Name() + "': " + problem);
}

// Finds a parameter's index, which is also its place in _values. Callers check it against the size
// of _values too, because that list is empty until Restart has run; until then a setter changes
// nothing and a getter returns false or 0.
std::optional<std::size_t> Animator::Parameter(std::string_view name, int kind, bool report) const {
    if (!_controller)
        return std::nullopt;
    const auto& parameters = _controller->Parameters();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name != name)
            continue;
        if ((KindOf(parameters[i].type) & kind) == 0) {
            if (report)
                Report(name, "parameter '" + std::string(name) + "' is of another kind");
            return std::nullopt;
        }
        return i;
    }
    if (report)
        Report(name, "parameter '" + std::string(name) + "' does not exist");
    return std::nullopt;
}

void Animator::SetTrigger(std::string_view name) {
    if (auto index = Parameter(name, TRIGGER, true); index && *index < _values.size())
        _values[*index] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto index = Parameter(name, TRIGGER, true); index && *index < _values.size())
        _values[*index] = 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto index = Parameter(name, BOOL, true); index && *index < _values.size())
        _values[*index] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    auto index = Parameter(name, BOOL_OR_TRIGGER, true);
    return index && *index < _values.size() && _values[*index] != 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (auto index = Parameter(name, NUMBER, true); index && *index < _values.size())
        _values[*index] = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
    auto index = Parameter(name, NUMBER, true);
    // Int and Float parameters are both stored as floats, so this rounds to the nearest integer,
    // halves away from zero: 2.5 reads as 3 and -2.5 as -3.
    return index && *index < _values.size() ? static_cast<int>(std::lround(_values[*index])) : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto index = Parameter(name, NUMBER, true); index && *index < _values.size())
        _values[*index] = value;
}

float Animator::GetFloat(std::string_view name) const {
    auto index = Parameter(name, NUMBER, true);
    return index && *index < _values.size() ? _values[*index] : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    return _controller && _controller->FindParameter(name);
}

bool Animator::HasState(std::string_view name) const {
    return _controller && _controller->FindState(name);
}

// OnDisable leaves _state, _time, _loops and _ended as they were, so a kept state goes on from the
// same moment without raising its start events again.
void Animator::OnEnable() {
    if (_keepStateOnDisable && _state) {
        StartTimeline();
        return;
    }
    Restart();
}

void Animator::OnDisable() {
    StopTimeline();
}

void Animator::OnDestroy() {
    StopTimeline();
}

void Animator::LateUpdate() {
    Evaluate();
}

// Fills _values in the order of the controller's parameters, which Parameter and Holds rely on for
// their indices. This comes before Enter because event handlers run there may already read or set
// parameters.
void Animator::Restart() {
    _values.clear();
    _state.reset();
    if (!_controller)
        return;
    for (const AnimatorParameter& parameter : _controller->Parameters()) {
        _values.push_back(
            parameter.type == AnimatorParameterType::Trigger ? 0.0f : parameter.defaultValue);
    }
    const AnimatorState* initial = _controller->DefaultState();
    if (initial)
        Enter(static_cast<std::size_t>(initial - _controller->States().data()), 0.0f);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!IsActiveAndEnabled()) {
        Report(state, "Play('" + std::string(state) + "') while the animator is not playing");
        return;
    }
    const AnimatorState* found = _controller ? _controller->FindState(state) : nullptr;
    if (!found) {
        Report(state, "no state named '" + std::string(state) + "'");
        return;
    }
    Enter(static_cast<std::size_t>(found - _controller->States().data()), normalizedTime);
}

// Switches to a state at a fraction of its clip: with 0.5 and a clip of 2 seconds, _time becomes
// 1, the pose at 1 second is written and the events at that moment are raised. Clearing _loops and
// _ended first keeps the old state's end from opening the new state's exit-time transitions. A
// fraction of 1 leaves nothing to play, so the state ends without a tween.
void Animator::Enter(std::size_t state, float normalizedTime) {
    StopTimeline();
    _state = state;
    _loops = 0;
    _ended = false;
    const AnimatorState& entered = _controller->States()[state];
    const AnimationClip* clip = entered.clip.get();
    const float length = clip ? clip->Length() : 0.0f;
    const float fraction =
        std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.0f, 1.0f) : 0.0f;
    _time = length * fraction;
    Ref<Animator> self(this);
    if (clip) {
        if (GameObject* owner = GetGameObject())
            Guarded("Animation", [&] { clip->Sample(*owner, _time); });
        FireEvents(_time, _time, true);
    }
    if (!self)
        return;  // an event handler destroyed the animator
    if (length > 0.0f && _time < length) {
        StartTimeline();
        return;
    }
    // Nothing to play: the state is at its end at once. Exit transitions wait
    // for the late update, so a chain of empty states moves one per frame.
    if (clip) {
        FireEvents(_time, length, false);
        _clipEnded.Raise(entered.name);
    }
    _ended = true;
}

void Animator::StartTimeline() {
    StopTimeline();
    if (!_controller || !_state)
        return;
    const AnimatorState& state = _controller->States()[*_state];
    const AnimationClip* clip = state.clip.get();
    if (!clip || clip->Length() <= 0.0f || _ended || !TweenManager::Instance())
        return;
    const float length = clip->Length();
    Ref<Animator> self(this);
    TweenTarget<float> target{
        this,
        [this] { return _time; },
        [this](const float& time) { OnTimeline(time); },
        "Animator",
    };
    // The tween covers the rest of the clip, with speed dividing the duration: at _time 0.5 in a
    // clip of 2 seconds, speed 1.5 gives (2 - 0.5) / 1.5 = 1 second. AddState refuses a speed of
    // 0, which would break the division.
    auto tween = Tweens::Value<float>(std::move(target), length, (length - _time) / state.speed);
    tween->SetEase(EaseType::Linear);
    tween->SetUseUnscaledTime(_unscaledTime);
    // A state change caused by a scene load (a loading screen's) must finish.
    tween->SetKeepOnSceneLoad(true);
    tween->SetOnComplete([self](Tween&) {
        if (Animator* animator = self.Get())
            animator->OnClipEnd();
    });
    _timeline = tween;
    tween->Play();
}

// The member is emptied before Kill, so code run from Kill would find no timeline and could not
// kill the same tween twice.
void Animator::StopTimeline() {
    if (std::shared_ptr<Tween> timeline = std::move(_timeline))
        timeline->Kill();
}

void Animator::OnTimeline(float time) {
    if (!_controller || !_state)
        return;
    const AnimationClip* clip = _controller->States()[*_state].clip.get();
    if (!clip)
        return;
    const std::size_t state = *_state;
    const float previous = _time;
    // In a clip of 1 second, a time of 0.99995 is past 1 - 0.0001 and is set to exactly 1, so the
    // last pose and the events at the end come in this frame.
    const bool atEnd = time >= clip->Length() - TIME_TOLERANCE;
    _time = atEnd ? clip->Length() : time;
    if (GameObject* owner = GetGameObject())
        Guarded("Animation", [&] { clip->Sample(*owner, _time); });
    Ref<Animator> self(this);
    FireEvents(previous, _time, false);
    // The end comes on the frame that reaches it, not a frame later when the
    // sum of the frame times is a hair short.
    if (atEnd && self && _state == state && _timeline) {
        StopTimeline();
        OnClipEnd();
    }
}

// Ends one round of the clip, called from OnTimeline or by the tween's completion. _loops or
// _ended must be set before Evaluate runs, since ExitTimeReached reads them.
void Animator::OnClipEnd() {
    // From here on, a set _timeline means that a handler or a transition has started a new one.
    // That also reveals a restart of the same state, where _state alone would look unchanged.
    _timeline.reset();
    if (!_controller || !_state)
        return;
    const std::size_t state = *_state;
    const AnimatorState& current = _controller->States()[state];
    const bool loop = current.clip && current.clip->Loop();
    Ref<Animator> self(this);
    if (loop) {
        ++_loops;
    } else {
        _ended = true;
    }
    _clipEnded.Raise(current.name);
    if (!self || !IsActiveAndEnabled() || _state != state || _timeline)
        return;  // a handler moved on already
    Evaluate();
    // A clip that does not loop stops here and holds its last pose until a transition or Play
    // moves on.
    if (!self || !loop || _state != state || _timeline)
        return;
    // Round again: the events at the start belong to the new loop.
    _time = 0.0f;
    if (GameObject* owner = GetGameObject())
        Guarded("Animation", [&] { current.clip->Sample(*owner, 0.0f); });
    FireEvents(0.0f, 0.0f, true);
    if (self && _state == state && !_timeline)
        StartTimeline();
}

void Animator::FireEvents(float after, float upTo, bool includeStart) {
    if (!_controller || !_state)
        return;
    // This copy of the pointer keeps the clip, and the event list being walked, alive if a handler
    // replaces the controller.
    const std::shared_ptr<const AnimationClip> clip = _controller->States()[*_state].clip;
    if (!clip)
        return;
    const std::size_t state = *_state;
    Ref<Animator> self(this);
    for (const AnimationEvent& event : clip->Events()) {
        const bool inside =
            includeStart
                ? event.time >= after - TIME_TOLERANCE && event.time <= upTo + TIME_TOLERANCE
                : event.time > after + TIME_TOLERANCE && event.time <= upTo + TIME_TOLERANCE;
        if (!inside)
            continue;
        Fire(event.name);
        // A handler may have changed the state or destroyed the animator.
        if (!self || _state != state)
            return;
    }
}

void Animator::Fire(const std::string& name) {
    _eventRaised.Raise(name);
    GameObject* owner = GetGameObject();
    if (!owner || !IsAlive())
        return;
    // Collected before the first call because a receiver may add or remove components, which would
    // upset a walk by index. The Ref beside each pointer shows whether an earlier receiver has
    // destroyed that component.
    std::vector<std::pair<Ref<Component>, IAnimationEventReceiver*>> receivers;
    for (std::size_t i = 0; i < owner->ComponentCount(); ++i) {
        Component* component = owner->ComponentAt(i);
        if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(component))
            receivers.emplace_back(Ref<Component>(component), receiver);
    }
    for (auto& [component, receiver] : receivers) {
        // A plain copy: clang 14 cannot capture a structured binding.
        IAnimationEventReceiver* target = receiver;
        if (component && IsOn(component.Get()))
            Guarded("Animation event", [&] { target->OnAnimationEvent(name); });
    }
}

bool Animator::ExitTimeReached() const {
    if (!_controller || !_state)
        return false;
    return _ended || _loops > 0;
}

bool Animator::Holds(const AnimatorTransition& transition) const {
    if (transition.hasExitTime && !ExitTimeReached())
        return false;
    for (const AnimatorCondition& condition : transition.conditions) {
        const AnimatorParameter* parameter = _controller->FindParameter(condition.parameter);
        if (!parameter)
            return false;
        const std::size_t index =
            static_cast<std::size_t>(parameter - _controller->Parameters().data());
        const float value = index < _values.size() ? _values[index] : 0.0f;
        bool holds = false;
        switch (condition.mode) {
            case AnimatorCondition::Mode::If:
                holds = value != 0.0f;
                break;
            case AnimatorCondition::Mode::IfNot:
                holds = value == 0.0f;
                break;
            case AnimatorCondition::Mode::Greater:
                holds = value > condition.threshold;
                break;
            case AnimatorCondition::Mode::Less:
                holds = value < condition.threshold;
                break;
            case AnimatorCondition::Mode::Equals:
                // Exact comparison suits Int parameters: whole numbers up to 16777216 fit a float
                // without loss.
                holds = value == condition.threshold;
                break;
            case AnimatorCondition::Mode::NotEqual:
                holds = value != condition.threshold;
                break;
        }
        if (!holds)
            return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        const AnimatorParameter* parameter = _controller->FindParameter(condition.parameter);
        if (parameter && parameter->type == AnimatorParameterType::Trigger) {
            const std::size_t index =
                static_cast<std::size_t>(parameter - _controller->Parameters().data());
            if (index < _values.size())
                _values[index] = 0.0f;
        }
    }
}

// Takes the first transition that holds, so within a pass the order of adding is the priority. A
// transition from any state gets its turn when none from the current state holds.
void Animator::Evaluate() {
    if (!_controller || !_state || !IsActiveAndEnabled())
        return;
    const std::string& current = _controller->States()[*_state].name;
    // Transitions from the current state first, then those from any state.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& transition : _controller->Transitions()) {
            const bool fromHere = transition.from == current;
            if ((pass == 0 && !fromHere) || (pass == 1 && !transition.from.empty()))
                continue;
            if (pass == 1 && transition.to == current && !transition.canTransitionToSelf)
                continue;
            if (!Holds(transition))
                continue;
            // Triggers are used up before Enter because its event handlers may set the same
            // trigger again; clearing it afterwards would lose that new request.
            ConsumeTriggers(transition);
            const AnimatorState* target = _controller->FindState(transition.to);
            Enter(static_cast<std::size_t>(target - _controller->States().data()), 0.0f);
            return;
        }
    }
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo() const {
    StateInfo info;
    if (!_controller || !_state)
        return info;
    const AnimatorState& state = _controller->States()[*_state];
    info.name = state.name;
    const AnimationClip* clip = state.clip.get();
    info.length = clip ? clip->Length() : 0.0f;
    info.loop = clip && clip->Loop();
    if (info.length > 0.0f) {
        // Finished loops plus the fraction of the current one: two loops and 0.5 seconds into a
        // clip of 2 seconds give 2 + 0.25 = 2.25.
        info.normalizedTime = _loops + _time / info.length;
    } else {
        info.normalizedTime = 1.0f;
    }
    return info;
}

std::string Animator::CurrentStateName() const {
    if (!_controller || !_state)
        return {};
    return _controller->States()[*_state].name;
}

}  // namespace engine
