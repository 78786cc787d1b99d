#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"

// The player's four on/off settings, each an integer entry of the preference
// store (1 on, 0 off) with a change event. Every read goes to the store, so a
// setting is never stale; a key that is absent reads as the default.
//
//     if (PerPlayerSettings::SFX().IsOn()) ...
//     PerPlayerSettings::Music().SetIsOn(false);   // raises Music().Toggled(false)
//
// Main thread only.
class PerPlayerSettings {
public:
    class PlayerSetting {
    public:
        PlayerSetting(std::string prefsKey, bool defaultValue);
        PlayerSetting(const PlayerSetting&) = delete;
        PlayerSetting& operator=(const PlayerSetting&) = delete;

        // On exactly when the stored number is 1 (any other number reads as off);
        // the default while the key is absent.
        bool IsOn() const;
        // Stores 1 or 0 and raises Toggled with the new state; a value equal to
        // what IsOn reads now writes nothing and raises nothing.
        void SetIsOn(bool value);

        // Raised with the new state after it has been stored. Starts without a
        // handler.
        engine::Event<bool>& Toggled() { return _toggled; }

        const std::string& PrefsKey() const { return _prefsKey; }
        bool Default() const { return _default; }

    private:
        engine::Event<bool> _toggled;
        std::string _prefsKey;
        bool _default;
    };

    static constexpr std::string_view VIBRATION_ON_KEY = "settings_vibration_on";
    static constexpr bool VIBRATON_ON_DEFAULT = true;
    static constexpr std::string_view SOUNDFX_ON_KEY = "settings_sound_on";
    static constexpr bool SOUNDFX_ON_DEFAULT = true;
    static constexpr std::string_view MUSIC_ON_KEY = "settings_music_on";
    static constexpr bool MUSIC_ON_DEFAULT = true;
    static constexpr std::string_view DIORAMA_ON_KEY = "settings_diorama_on";
    static constexpr bool DIORAMA_ON_DEFAULT = true;

    PerPlayerSettings() = delete;

    // Made on first use and kept for the process, with their subscribers.
    static PlayerSetting& Vibration();
    static PlayerSetting& SFX();
    static PlayerSetting& Music();
    static PlayerSetting& Diorama();
};
