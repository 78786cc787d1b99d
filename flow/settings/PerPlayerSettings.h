#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"

// The player's on/off settings, stored as 1 or 0 in the preference store.
class PerPlayerSettings {
public:
    class PlayerSetting {
    public:
        PlayerSetting(std::string_view prefsKey, bool defaultValue)
            : _prefsKey(prefsKey), _default(defaultValue) {}
        bool IsOn() const;
        void SetIsOn(bool value);
        engine::Event<bool>& Toggled() { return _toggled; }

    private:
        std::string _prefsKey;
        bool _default;
        engine::Event<bool> _toggled;
    };

    static constexpr std::string_view VIBRATION_ON_KEY = "settings_vibration_on";
    static constexpr std::string_view SOUNDFX_ON_KEY = "settings_sound_on";
    static constexpr std::string_view MUSIC_ON_KEY = "settings_music_on";
    static constexpr std::string_view DIORAMA_ON_KEY = "settings_diorama_on";

    static PlayerSetting& Vibration();
    static PlayerSetting& SFX();
    static PlayerSetting& Music();
    static PlayerSetting& Diorama();
};
