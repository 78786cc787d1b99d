#pragma once

#include "board/level/SolvaneTheme.h"
#include "engine/core/Event.h"
#include "flow/settings/ThemeInfo.h"

class ThemesScriptableObject;

// The current world theme, kept in the preference store under
// "CachedThemeValue" (as {"_value":n}) and held in memory once read. The home
// screen sets it to the world the player lands on; backgrounds, the board and
// themed UI read their colours from its record in the themes asset.
//
// A stored number that is no theme, or a stored text that does not parse, reads
// as World_01, which is then written back. Main thread only.
class ThemeController {
public:
    using SolvaneTheme = ::SolvaneTheme;

    static constexpr const char* CACHED_THEME_VALUE_KEY = "CachedThemeValue";

    ThemeController() = delete;

    static SolvaneTheme CurrentTheme();
    // Stores the theme and raises OnThemeChanged, unless it is the theme held now.
    // Before the first read nothing is held, so a first write always stores.
    static void SetCurrentTheme(SolvaneTheme value);

    // The record of the current theme, a copy.
    static ThemeInfo CurrentThemeInfo();
    // The first record of the themes asset for the theme, a copy;
    // engine::InvalidOperationException "No theme info for given theme" when it has none.
    static ThemeInfo GetInfoForTheme(SolvaneTheme theme);
    static ThemeInfo GetInfoForTheme(const ThemesScriptableObject& themes, SolvaneTheme theme);

    // Raised with the new theme after it was stored.
    static engine::Event<SolvaneTheme>& OnThemeChanged();

    // Tests and tools: forgets the theme held in memory, so the next read goes to
    // the store again (as after a restart). Subscribers stay.
    static void ForgetCurrentTheme();
};
