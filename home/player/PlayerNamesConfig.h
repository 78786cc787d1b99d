#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "foundation/singletons/ScriptableObjectSingleton.h"

// The starting nicknames of new players and the leaderboard's rank titles and
// icons (sprite resource paths), by rank from the top.
class PlayerNamesConfig : public ScriptableObjectSingleton<PlayerNamesConfig> {
public:
    PlayerNamesConfig();

    // Each list the asset gives replaces the built-in one; an empty or
    // malformed list of starting names is refused (engine::FormatException),
    // since a new player must always get a name.
    void LoadFrom(const nlohmann::ordered_json& json);

    std::vector<std::string> startingPlayerNames;
    std::vector<std::string> rankTitles;
    std::vector<std::string> rankIcons;
};
