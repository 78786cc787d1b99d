#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;

enum class AnimatorParameterType { Bool, Trigger, Int, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    // The value a fresh (or re-enabled) animator starts with; triggers start unset.
    float defaultValue = 0.0f;
};

// A test a transition makes of one parameter: a bool true (If) or false
// (IfNot), a trigger set (If), a number above or below a threshold, or an
// int equal or not equal to it.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0.0f;
};

// A way from one state (or from any state, with an empty `from`) to another,
// taken when every condition holds and, with an exit time, once the state's
// clip has played to its end (a looping one: at the end of a loop). A
// transition without conditions needs an exit time. The triggers it tests are
// used up when it is taken. Transitions switch at once: there is no blending.
//
// A transition from any state may also lead back into the state the animator
// is in (restarting it and using up its triggers) unless
// `canTransitionToSelf` is off, as it should be for one that tests a bool,
// which would otherwise restart its target every frame.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    bool canTransitionToSelf = true;
};

struct AnimatorState {
    std::string name;
    // Nothing: an empty state that holds still (its end is at once).
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
};

// The shared description of a state machine: parameters, states (the first
// added is the default unless one is named), and transitions, tried in the
// order added (those from the current state before those from any state).
// Built in code by a template, shared by every animator that plays it.
class AnimatorController {
public:
    AnimatorController& AddParameter(std::string name, AnimatorParameterType type,
                                     float defaultValue = 0.0f);
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = {},
                                 float speed = 1.0f);
    AnimatorController& AddTransition(AnimatorTransition transition);
    // Throws ArgumentException when no state has the name.
    AnimatorController& SetDefaultState(std::string_view name);

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    const AnimatorState* DefaultState() const;

    const AnimatorParameter* FindParameter(std::string_view name) const;
    const AnimatorState* FindState(std::string_view name) const;

private:
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::optional<std::size_t> _defaultState;
};

}  // namespace engine
