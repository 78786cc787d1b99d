#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// The base of the game's buttons: a click of the button on the same object
// calls OnButtonClicked.
class ButtonBehaviour : public engine::Behaviour {
public:
    // The button on this object, looked up again once the one found before is
    // gone; null (with an error, once) when there is none.
    engine::Button* ButtonInstance();

protected:
    virtual void OnButtonClicked() = 0;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> _button_;
    engine::Ref<engine::Button> _listened;
    engine::EventHandle _clickHandle = 0;
    bool _reportedMissing = false;
};
