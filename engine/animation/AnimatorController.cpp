/*
 * Builds a state machine through chained calls and checks each addition as it is made, so that an
 * animator can follow transitions without checking their targets again. States and parameters must
 * be added before the transitions that name them. Names are unique within their list, and a
 * refused addition throws before the list is changed.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"

namespace engine {

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                                     float defaultValue) {
    if (FindParameter(name))
        throw ArgumentException("The parameter '" + name + "' already exists.", "name");
    _parameters.push_back({std::move(name), type, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name,
                                                 std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    if (FindState(name))
        throw ArgumentException("The state '" + name + "' already exists.", "name");
    // Written as a negated test so that NaN is refused along with 0 and negative speeds. Animator
    // divides the remaining clip time by this value.
    if (!(speed > 0.0f) || !std::isfinite(speed))
        throw ArgumentOutOfRangeException("speed", "A state's speed must be positive.");
    _states.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    if (!transition.from.empty() && !FindState(transition.from))
        throw ArgumentException("No state named '" + transition.from + "'.", "transition");
    if (!FindState(transition.to))
        throw ArgumentException("No state named '" + transition.to + "'.", "transition");
    // Such a transition would hold at every check, so its source state would be left at the first
    // late update.
    if (transition.conditions.empty() && !transition.hasExitTime)
        throw ArgumentException("A transition without conditions needs an exit time.",
                                "transition");
    for (const AnimatorCondition& condition : transition.conditions) {
        if (!FindParameter(condition.parameter))
            throw ArgumentException("No parameter named '" + condition.parameter + "'.",
                                    "transition");
    }
    _transitions.push_back(std::move(transition));
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view name) {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) {
            _defaultState = i;
            return *this;
        }
    }
    throw ArgumentException("No state named '" + std::string(name) + "'.", "name");
}

// Without a chosen default, index 0 is used. A stored index stays right as more states are added,
// since they go at the end and none are removed.
const AnimatorState* AnimatorController::DefaultState() const {
    if (_states.empty())
        return nullptr;
    return &_states[_defaultState.value_or(0)];
}

// The result points into the vector, so a later AddParameter may leave it dangling. Animator
// subtracts the vector's start from it to get an index; FindState works the same way.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    auto found = std::find_if(_parameters.begin(), _parameters.end(),
                              [name](const AnimatorParameter& p) { return p.name == name; });
    return found == _parameters.end() ? nullptr : &*found;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    auto found = std::find_if(_states.begin(), _states.end(),
                              [name](const AnimatorState& s) { return s.name == name; });
    return found == _states.end() ? nullptr : &*found;
}

}  // namespace engine
