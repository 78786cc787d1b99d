/*
 * Ties a behaviour to the toggle on its own object: Awake subscribes to its change event and
 * OnDestroy unsubscribes.
 */
#include "flow/widgets/ToggleBehaviour.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "foundation/logging/KeloLog.h"

engine::Toggle* ToggleBehaviour::ToggleInstance() {
    if (!_toggle_)
        _toggle_ = GetComponent<engine::Toggle>();
    // The exchange sets the flag while testing it, so repeated lookups stay quiet.
    if (!_toggle_ && !std::exchange(_reportedMissing, true))
        KeloLog::Error("UI", Name() + " has no Toggle to listen to");
    return _toggle_.Get();
}

void ToggleBehaviour::Awake() {
    engine::Toggle* toggle = ToggleInstance();
    if (!toggle)
        return;
    // Removed before the behaviour goes, so `this` is live when it runs.
    _changedHandle = toggle->OnValueChanged().Add([this](bool isOn) { OnToggled(isOn); });
    _listened = toggle;
}

void ToggleBehaviour::OnDestroy() {
    // Uses the toggle Awake subscribed to, not a new lookup, because the handle belongs to that
    // toggle's event.
    if (engine::Toggle* toggle = _listened.Get())
        toggle->OnValueChanged().Remove(_changedHandle);
    _listened.Reset();
}
