/*
 * Ties a toggle to one stored player setting: Awake and OnEnable copy the stored value to the
 * toggle, and OnToggled writes the new value back through the same PlayerSetting lookup.
 */
#include "flow/popups/SettingsToggle.h"

#include "engine/ui/Toggle.h"

PerPlayerSettings::PlayerSetting& SettingsToggle::PlayerSetting() const {
    switch (_setting) {
        case Setting::Sound:
            return PerPlayerSettings::SFX();
        case Setting::Music:
            return PerPlayerSettings::Music();
        case Setting::Vibration:
            return PerPlayerSettings::Vibration();
        case Setting::Diorama:
            return PerPlayerSettings::Diorama();
    }
    // Reached only when _setting holds a value outside the enum.
    return PerPlayerSettings::SFX();
}

void SettingsToggle::Awake() {
    ToggleBehaviour::Awake();
    if (engine::Toggle* toggle = ToggleInstance())
        toggle->SetIsOn(PlayerSetting().IsOn());
}

void SettingsToggle::OnEnable() {
    if (engine::Toggle* toggle = ToggleInstance())
        toggle->SetIsOn(PlayerSetting().IsOn());
}

void SettingsToggle::OnToggled(bool isOn) {
    PlayerSetting().SetIsOn(isOn);
}
