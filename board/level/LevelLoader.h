#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/level/LevelData.h"
#include "board/level/LevelScriptableObject.h"

// Loads level files (docs/levels.md): one JSON file per level under "Levels/", its stem the
// level's id. A file is read in its stored form or its grid form, migrated (the two
// after-load steps of cells and tiles, never written back) and validated (LevelValidator);
// anything wrong is refused with a LevelFormatException naming the file, the field or cell,
// and the reason.
class LevelLoader {
public:
    static constexpr const char* LEVEL_FOLDER = "Levels/";

    LevelLoader() = delete;

    // The level "Levels/<levelId>.json". The id is a plain name (letters, digits, '_', '-').
    static std::shared_ptr<const LevelScriptableObject> Load(std::string_view levelId);

    // The level in `json`; `file` names it in errors.
    static LevelData Parse(const nlohmann::ordered_json& json, const std::string& file);
    static LevelData ParseText(std::string_view text, const std::string& file);

    // The ids of every level file, sorted.
    static std::vector<std::string> ListLevelIds();

    // The file name a level id stands for, as errors name it.
    static std::string FileOf(std::string_view levelId);
};
