#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// Turns the click of the button on the same object into OnButtonClicked.
class ButtonBehaviour : public engine::Behaviour {
public:
    engine::Button* ButtonInstance() {
        if (!_button_)
            _button_ = GetGameObject()->GetComponent<engine::Button>();
        return _button_.Get();
    }
    virtual void OnButtonClicked() = 0;

protected:
    void Awake() override {
        if (engine::Button* button = ButtonInstance())
            _click = button->OnClick().Add([this] { OnButtonClicked(); });
    }
    void OnDestroy() override {
        if (engine::Button* button = _button_.Get())
            button->OnClick().Remove(_click);
    }

private:
    engine::Ref<engine::Button> _button_;
    engine::EventHandle _click = 0;
};
