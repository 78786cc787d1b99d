#include "flow/settings/PerPlayerSettings.h"

#include "engine/prefs/PlayerPrefs.h"

bool PerPlayerSettings::PlayerSetting::IsOn() const {
    if (!engine::PlayerPrefs::HasKey(_prefsKey))
        return _default;
    return engine::PlayerPrefs::GetInt(_prefsKey) == 1;
}

void PerPlayerSettings::PlayerSetting::SetIsOn(bool value) {
    if (value == IsOn())
        return;
    engine::PlayerPrefs::SetInt(_prefsKey, value ? 1 : 0);
    _toggled.Raise(value);
}

PerPlayerSettings::PlayerSetting& PerPlayerSettings::Vibration() {
    static PlayerSetting setting(VIBRATION_ON_KEY, true);
    return setting;
}

PerPlayerSettings::PlayerSetting& PerPlayerSettings::SFX() {
    static PlayerSetting setting(SOUNDFX_ON_KEY, true);
    return setting;
}

PerPlayerSettings::PlayerSetting& PerPlayerSettings::Music() {
    static PlayerSetting setting(MUSIC_ON_KEY, true);
    return setting;
}

PerPlayerSettings::PlayerSetting& PerPlayerSettings::Diorama() {
    static PlayerSetting setting(DIORAMA_ON_KEY, true);
    return setting;
}
