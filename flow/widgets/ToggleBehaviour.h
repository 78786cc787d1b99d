#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

// The base of the game's toggles: every value change of the toggle on the
// same object calls OnToggled with the new value.
class ToggleBehaviour : public engine::Behaviour {
public:
    // The toggle on this object, looked up again once the one found before is
    // gone; null (with an error, once) when there is none.
    engine::Toggle* ToggleInstance();

protected:
    virtual void OnToggled(bool isOn) = 0;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Toggle> _toggle_;
    engine::Ref<engine::Toggle> _listened;
    engine::EventHandle _changedHandle = 0;
    bool _reportedMissing = false;
};
