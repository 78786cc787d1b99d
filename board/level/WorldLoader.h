#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/level/LevelCollection.h"
#include "board/level/TaskData.h"

// Loads worlds ("Worlds/<id>.json") and tasks ("Tasks/<id>.json"), docs/levels.md. A world
// names its levels and tasks by id and loads them with it, so a world that loads is whole:
// every level valid, every task present. Anything wrong is refused with a
// LevelFormatException naming the file, the field and the reason; a fault inside a level or
// task a world names is reported at the world's field with the inner file's reason.
class WorldLoader {
public:
    static constexpr const char* WORLD_FOLDER = "Worlds/";
    static constexpr const char* TASK_FOLDER = "Tasks/";

    WorldLoader() = delete;

    static std::shared_ptr<const LevelCollection> LoadWorld(std::string_view worldId);
    // The task's file must carry the same id as its name: completion records store the id,
    // so it has to stay what the world calls it.
    static std::shared_ptr<const TaskData> LoadTask(std::string_view taskId);

    // A world in `json` named `worldId`; its levels and tasks are loaded by id.
    static std::shared_ptr<const LevelCollection> ParseWorld(const nlohmann::ordered_json& json,
                                                             const std::string& worldId);
    // A task in `json`, which must carry `taskId` as its id.
    static TaskData ParseTask(const nlohmann::ordered_json& json, const std::string& taskId);

    static std::vector<std::string> ListWorldIds();
    static std::vector<std::string> ListTaskIds();
};
