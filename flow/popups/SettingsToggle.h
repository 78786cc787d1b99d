#pragma once

#include "flow/settings/PerPlayerSettings.h"
#include "flow/widgets/ToggleBehaviour.h"

// A switch of the settings popup bound to one of the player's settings: it shows the
// stored value when it wakes and stores every change the player makes.
class SettingsToggle : public ToggleBehaviour {
public:
    enum class Setting { Sound, Music, Vibration, Diorama };

    explicit SettingsToggle(Setting setting) : _setting(setting) {}
    Setting GetSetting() const { return _setting; }
    PerPlayerSettings::PlayerSetting& PlayerSetting() const;

    void OnToggled(bool isOn) override;

protected:
    // Shows the stored value; the toggle reporting that change stores the same value
    // again, which changes nothing.
    void Awake() override;
    // Shown again each time the popup opens: the setting may have changed elsewhere.
    void OnEnable() override;

private:
    Setting _setting;
};

// The sound effects switch.
class SettingsSFXToggle : public SettingsToggle {
public:
    SettingsSFXToggle() : SettingsToggle(Setting::Sound) {}
};

// The music switch.
class SettingsMusicToggle : public SettingsToggle {
public:
    SettingsMusicToggle() : SettingsToggle(Setting::Music) {}
};
