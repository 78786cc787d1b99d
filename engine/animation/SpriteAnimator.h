#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer;

// A flip-book: pictures shown one after another at a steady rate, looping or
// holding the last one.
struct SpriteAnimationState {
    std::string name;
    std::vector<Sprite> frames;
    float framesPerSecond = 12.0f;
    bool loop = true;
    // The bools that choose this state, each with the value it must have; a
    // state without conditions always holds (a fallback: add it last).
    std::vector<std::pair<std::string, bool>> when;
};

// Plays flip-books on its object's sprite renderer, the state chosen by named
// bool parameters: the first state (in the order added) whose conditions all
// hold plays. Setting a bool chooses again at once, so the picture changes in
// the frame the flag does; a change of state starts the new one at its first
// frame. Frames advance in scaled time while the object is active; enabling it
// restarts the current state. Parameters keep their values across disabling:
// the owner sets them back where it needs to.
//
// When no state holds, the current one plays on (before any has held the
// picture is left as it is). An unknown parameter name is reported once and
// ignored.
class SpriteAnimator : public Behaviour {
public:
    void AddBool(std::string name, bool defaultValue = false);
    void AddState(SpriteAnimationState state);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Empty while no state holds.
    const std::string& CurrentStateName() const;
    int CurrentFrame() const { return _frame; }
    // The renderer the frames are shown on (added to the object on first use).
    SpriteRenderer* Renderer();

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct BoolParameter {
        std::string name;
        bool value = false;
    };

    BoolParameter* Find(std::string_view name);
    const BoolParameter* Find(std::string_view name) const;
    bool Holds(const SpriteAnimationState& state) const;
    void Choose();
    void Restart();
    void ShowFrame();
    void Report(std::string_view name) const;

    std::vector<BoolParameter> _parameters;
    std::vector<SpriteAnimationState> _states;
    // An index into _states, or _states.size() while none holds.
    std::size_t _current = 0;
    float _time = 0.0f;
    int _frame = 0;
    Ref<SpriteRenderer> _renderer_;
    mutable std::set<std::string, std::less<>> _reported;
};

}  // namespace engine
