#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "flow/settings/ThemeInfo.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"

// The world themes, read from "ScriptableObjectSingletons/ThemesScriptableObject":
//
//   { "themes": [ { "theme": "World_01",
//                   "gameBackgroundPrefabPath": "Prefabs/Gameplay/Backgrounds/World_01",
//                   "boardBackgroundColour": "#1E4D5CE6", "boardStrokeColour": "#9FE3D8",
//                   "moveTextColour": "#FFFFFF", "uiBackgroundColour": "#2C7A7B" } ] }
//
// Colours are "#RRGGBB" or "#RRGGBBAA"; the theme is a name or its number. Every
// field is required and a theme is listed once, so a typo cannot leave a world
// painted black. A broken asset is refused naming the field (the engine then
// logs it and uses the default, which has no themes).
class ThemesScriptableObject : public ScriptableObjectSingleton<ThemesScriptableObject> {
public:
    static ThemesScriptableObject FromJson(const nlohmann::ordered_json& json);

    std::vector<ThemeInfo> themes;
};
