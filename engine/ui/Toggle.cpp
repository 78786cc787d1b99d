/*
 * Keeps an on/off value and shows it by fading the check graphic's alpha. Both setters meet in
 * Set, which ignores an unchanged value; clicks go through SetIsOn and therefore notify.
 */
#include "engine/ui/Toggle.h"

#include "engine/input/PointerEventData.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
constexpr float CHECK_FADE_SECONDS = 0.1f;
}  // namespace

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    _graphic.Reset(graphic);
    ShowCheck(true);
}

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn)
        return;
    // Stored before the event is raised, so a handler that reads IsOn sees the new value, and one
    // that sets it again stops at the check above.
    _isOn = on;
    ShowCheck(!IsActiveAndEnabled());
    if (notify)
        _onValueChanged.Raise(on);
}

void Toggle::ShowCheck(bool instant) {
    if (Graphic* check = _graphic.Get())
        check->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : CHECK_FADE_SECONDS, true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheck(true);
}

void Toggle::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable())
        return;
    SetIsOn(!_isOn);
}

}  // namespace engine
