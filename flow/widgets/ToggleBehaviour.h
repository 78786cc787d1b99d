#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

// Turns the value changes of the toggle on the same object into OnToggled.
class ToggleBehaviour : public engine::Behaviour {
public:
    engine::Toggle* ToggleInstance() {
        if (!_toggle_)
            _toggle_ = GetGameObject()->GetComponent<engine::Toggle>();
        return _toggle_.Get();
    }
    virtual void OnToggled(bool isOn) = 0;

protected:
    void Awake() override {
        if (engine::Toggle* toggle = ToggleInstance())
            _changed = toggle->OnValueChanged().Add([this](bool isOn) { OnToggled(isOn); });
    }
    void OnDestroy() override {
        if (engine::Toggle* toggle = _toggle_.Get())
            toggle->OnValueChanged().Remove(_changed);
    }

private:
    engine::Ref<engine::Toggle> _toggle_;
    engine::EventHandle _changed = 0;
};
