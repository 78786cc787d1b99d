#pragma once

#include "flow/popups/SettingsToggle.h"

// The settings popup's switch for the moving home scenery: it shows whether
// the player's diorama setting is on when it wakes and stores each change.
class SettingsDioramaToggle : public SettingsToggle {
public:
    SettingsDioramaToggle() : SettingsToggle(Setting::Diorama) {}
};
