/*
 * Swaps the sprites of a renderer to play the first state whose bool conditions hold. Adding a
 * state or changing a parameter leads to Choose, which restarts the animation when the choice
 * changes; Update then advances _time and shows a new sprite when the frame number changes. A
 * _current at or past the end of _states means that no state has been chosen yet.
 */
#include "engine/animation/SpriteAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
const std::string NO_STATE;
}  // namespace

void SpriteAnimator::AddBool(std::string name, bool defaultValue) {
    if (BoolParameter* existing = Find(name)) {
        existing->value = defaultValue;
    } else {
        _parameters.push_back({std::move(name), defaultValue});
    }
    Choose();
}

void SpriteAnimator::AddState(SpriteAnimationState state) {
    // While nothing is chosen, _current is moved past the end again after the push. Otherwise a
    // _current of 0 would start to mean the first state added, and Choose would take it as already
    // playing and not show its first frame.
    const bool wasNone = _current >= _states.size();
    _states.push_back(std::move(state));
    if (wasNone)
        _current = _states.size();
    Choose();
}

SpriteAnimator::BoolParameter* SpriteAnimator::Find(std::string_view name) {
    auto found = std::find_if(_parameters.begin(), _parameters.end(),
                              [name](const BoolParameter& p) { return p.name == name; });
    return found == _parameters.end() ? nullptr : &*found;
}

const SpriteAnimator::BoolParameter* SpriteAnimator::Find(std::string_view name) const {
    return const_cast<SpriteAnimator*>(this)->Find(name);
}

void SpriteAnimator::SetBool(std::string_view name, bool value) {
    BoolParameter* parameter = Find(name);
    if (!parameter) {
        Report(name);
        return;
    }
    parameter->value = value;
    Choose();
}

bool SpriteAnimator::GetBool(std::string_view name) const {
    const BoolParameter* parameter = Find(name);
    if (!parameter)
        Report(name);
    return parameter && parameter->value;
}

bool SpriteAnimator::HasParameter(std::string_view name) const {
    return Find(name) != nullptr;
}

const std::string& SpriteAnimator::CurrentStateName() const {
    return _current < _states.size() ? _states[_current].name : NO_STATE;
}

// Looks the renderer up again when the remembered one is gone, and adds one if the object has
// none.
SpriteRenderer* SpriteAnimator::Renderer() {
    if (!_renderer_.Get()) {
        GameObject* object = GetGameObject();
        SpriteRenderer* renderer = object->GetComponent<SpriteRenderer>();
        _renderer_.Reset(renderer ? renderer : object->AddComponent<SpriteRenderer>());
    }
    return _renderer_.Get();
}

// A state without conditions holds at all times, so it hides the states added after it. A
// condition on an unknown parameter fails, even one that asks for false.
bool SpriteAnimator::Holds(const SpriteAnimationState& state) const {
    return std::all_of(state.when.begin(), state.when.end(), [this](const auto& condition) {
        const BoolParameter* parameter = Find(condition.first);
        return parameter && parameter->value == condition.second;
    });
}

// The order of adding is the priority: if states 0 and 2 both hold, 0 is played. Setting a bool
// that leaves the choice unchanged does not restart the animation.
void SpriteAnimator::Choose() {
    std::size_t chosen = 0;
    while (chosen < _states.size() && !Holds(_states[chosen]))
        ++chosen;
    // No state holds: the current one plays on.
    if (chosen == _states.size() || chosen == _current)
        return;
    _current = chosen;
    Restart();
}

void SpriteAnimator::Restart() {
    _time = 0.0f;
    _frame = 0;
    ShowFrame();
}

void SpriteAnimator::OnEnable() {
    if (_current < _states.size())
        Restart();
}

void SpriteAnimator::Update() {
    if (_current >= _states.size())
        return;
    const SpriteAnimationState& state = _states[_current];
    const int count = static_cast<int>(state.frames.size());
    if (count <= 1 || !(state.framesPerSecond > 0.0f))
        return;
    _time += Time::DeltaTime();
    // Six frames at 12 per second make a round of 0.5 seconds. At 0.55 seconds a loop wraps to
    // 0.05 and shows frame 0, while a single play computes frame 6 and is held at 5, the last one.
    const float period = static_cast<float>(count) / state.framesPerSecond;
    // Loops keep the time within one round so a long play does not lose precision.
    if (state.loop)
        _time = std::fmod(_time, period);
    const int frame = static_cast<int>(std::floor(_time * state.framesPerSecond));
    const int shown = state.loop ? frame % count : std::min(frame, count - 1);
    if (shown == _frame)
        return;
    _frame = shown;
    ShowFrame();
}

// Needs a valid _current, which Choose, OnEnable and Update make sure of. A state without frames
// leaves the previous sprite showing.
void SpriteAnimator::ShowFrame() {
    const SpriteAnimationState& state = _states[_current];
    if (state.frames.empty())
        return;
    if (SpriteRenderer* renderer = Renderer())
        renderer->SetSprite(state.frames[static_cast<std::size_t>(_frame)]);
}

void SpriteAnimator::Report(std::string_view name) const {
    if (_reported.insert(std::string(name)).second)
        Log::Warning("SpriteAnimator on '" + GetGameObject()->Name() +
                     "': no bool parameter named '" + std::string(name) + "'");
}

}  // namespace engine
