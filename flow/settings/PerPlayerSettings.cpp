/*
 * Reads and writes on/off settings directly in the preference store, keeping only the key, the
 * default and the subscribers in memory. Each accessor owns one static setting, so callers share
 * its change event.
 */
#include "flow/settings/PerPlayerSettings.h"

#include <cstdint>

#include "engine/prefs/PlayerPrefs.h"

namespace {

constexpr std::int32_t STORED_ON = 1;
constexpr std::int32_t STORED_OFF = 0;

}  // namespace

PerPlayerSettings::PlayerSetting::PlayerSetting(std::string prefsKey, bool defaultValue)
    : _prefsKey(std::move(prefsKey)), _default(defaultValue) {}

bool PerPlayerSettings::PlayerSetting::IsOn() const {
    if (!engine::PlayerPrefs::HasKey(_prefsKey))
        return _default;
    return engine::PlayerPrefs::GetInt(_prefsKey, STORED_OFF) == STORED_ON;
}

void PerPlayerSettings::PlayerSetting::SetIsOn(bool value) {
    // The comparison uses the effective state, not the stored number. With a default of true and
    // no key, setting true leaves the key absent; a stored 5 reads as off, so setting false leaves
    // the 5.
    if (value == IsOn())
        return;
    engine::PlayerPrefs::SetInt(_prefsKey, value ? STORED_ON : STORED_OFF);
    _toggled.Raise(value);
}

PerPlayerSettings::PlayerSetting& PerPlayerSettings::Vibration() {
    static PlayerSetting setting(std::string(VIBRATION_ON_KEY), VIBRATON_ON_DEFAULT);
    return setting;
}

PerPlayerSettings::PlayerSetting& PerPlayerSettings::SFX() {
    static PlayerSetting setting(std::string(SOUNDFX_ON_KEY), SOUNDFX_ON_DEFAULT);
    return setting;
}

PerPlayerSettings::PlayerSetting& PerPlayerSettings::Music() {
    static PlayerSetting setting(std::string(MUSIC_ON_KEY), MUSIC_ON_DEFAULT);
    return setting;
}

PerPlayerSettings::PlayerSetting& PerPlayerSettings::Diorama() {
    static PlayerSetting setting(std::string(DIORAMA_ON_KEY), DIORAMA_ON_DEFAULT);
    return setting;
}
