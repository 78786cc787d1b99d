#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// A control that flips between on and off when clicked while it takes input.
// Its graphic (the check mark) shows while it is on. OnValueChanged is raised
// with the new value whenever the value changes, by a click or by SetIsOn;
// SetIsOnWithoutNotify changes it silently.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* CheckGraphic() const { return _graphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);
    Event<bool>& OnValueChanged() { return _onValueChanged; }

    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(bool on, bool notify);
    void ShowCheck(bool instant);

    bool _isOn = true;
    Ref<Graphic> _graphic;
    Event<bool> _onValueChanged;
};

}  // namespace engine
