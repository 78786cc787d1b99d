/*
 * Builds worlds and tasks from JSON content. Loading a world checks its id, reads the file and
 * parses it; parsing in turn loads each level and task the world names, so one call yields the
 * complete collection or fails. A refusal inside a named level or task is reported again at the
 * world field that named it. Tasks can also be loaded on their own, through the same check, read
 * and parse steps.
 */
#include "board/level/WorldLoader.h"

#include <map>

#include "board/level/ContentReader.h"
#include "board/level/LevelLoader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Exceptions.h"

namespace {

// Adds no separator, so the folder must bring its own trailing slash. The result names the file in
// error messages; resources themselves are loaded by a path without the extension.
std::string FileOf(const char* folder, std::string_view id) {
    return folder + std::string(id) + ".json";
}

void RequirePlainId(std::string_view id, const std::string& file, const char* what) {
    if (!ContentReader::IsContentId(id))
        throw LevelFormatException(file, "",
                                   "'" + std::string(id) + "' is not a plain " + what +
                                       " id (letters, digits, '_' and '-' only)");
}

// Keeps what follows the last slash. A path without one is kept whole, because rfind then gives
// npos and adding 1 wraps to 0.
std::vector<std::string> Stems(const std::string& folder) {
    std::vector<std::string> ids;
    for (const std::string& path : engine::Resources::List(folder))
        ids.push_back(path.substr(path.rfind('/') + 1));
    return ids;
}

engine::Sprite ReadSprite(const ContentReader& reader) {
    return engine::Sprite::FromTexture(reader.AsPicturePath());
}

// A data asset named by resource path; it must lie inside the resource root and exist.
std::string ReadAssetPath(const ContentReader& reader) {
    const std::string path = reader.AsString();
    // An ArgumentException from the lookup becomes a refusal of this field, so the message points
    // to where the path was written.
    try {
        if (!engine::Resources::Exists(path))
            reader.Fail("no asset '" + path + "' under the resource root");
    } catch (const engine::ArgumentException& refused) {
        reader.Fail(refused.what());
    }
    return path;
}

// Loads content a world names; a refusal is reported at the world's field.
template <typename Load>
auto LoadNamed(const ContentReader& field, Load load) {
    // The id is read outside the try, so a malformed id is reported directly, without the "cannot
    // be loaded" wrapping.
    const std::string id = field.AsContentId();
    try {
        return load(id);
    } catch (const LevelFormatException& inner) {
        field.Fail(std::string("cannot be loaded: ") + inner.what());
    }
}

// Reads the level and task pairs of one world and holds the tasks already loaded for it. It keeps
// only a reference to the root reader, which must outlive it, and its task cache ends with it, so
// separate worlds do not share task objects through it.
class WorldReader {
public:
    explicit WorldReader(const ContentReader& root) : _root(root) {}

    std::vector<LevelTaskPair> ReadPairs() {
        const ContentReader list = _root.Child("levelTaskPairs");
        const std::size_t count = list.ExpectArray();
        if (count == 0)
            list.Fail("a world needs at least one level");
        std::vector<LevelTaskPair> pairs;
        for (std::size_t i = 0; i < count; ++i)
            pairs.push_back(ReadPair(list.Element(i)));
        return pairs;
    }

private:
    LevelTaskPair ReadPair(const ContentReader& pair) {
        pair.ExpectOnlyKeys({"level", "task", "stageUnlockOperation"});
        // Levels are not cached: a level named by two pairs is loaded twice.
        auto level = LoadNamed(pair.Child("level"),
                               [](const std::string& id) { return LevelLoader::Load(id); });
        // Stays null when the pair names no task.
        std::shared_ptr<const TaskData> task;
        if (const auto taskField = pair.OptionalChild("task"))
            task = LoadNamed(*taskField, [this](const std::string& id) { return Task(id); });
        const auto operation =
            pair.ReadEnum("stageUnlockOperation", LevelTaskPair::StageUnlockOperation::None);
        return LevelTaskPair(std::move(level), std::move(task), operation);
    }

    // A task named twice in one world is one task.
    std::shared_ptr<const TaskData> Task(const std::string& id) {
        // The lookup inserts a null entry for a new id, and the null test then triggers the load.
        // If loading throws, the entry stays null, so a later request would try again.
        auto& task = _tasks[id];
        if (!task)
            task = WorldLoader::LoadTask(id);
        return task;
    }

    const ContentReader& _root;
    std::map<std::string, std::shared_ptr<const TaskData>> _tasks;
};

}  // namespace

std::shared_ptr<const LevelCollection> WorldLoader::LoadWorld(std::string_view worldId) {
    const std::string file = FileOf(WORLD_FOLDER, worldId);
    // The check comes before the load, so an id holding a slash or a dot never becomes part of a
    // resource path.
    RequirePlainId(worldId, file, "world");
    const auto json = ContentReader::LoadResource(WORLD_FOLDER + std::string(worldId), file);
    return ParseWorld(json, std::string(worldId));
}

std::shared_ptr<const LevelCollection> WorldLoader::ParseWorld(const nlohmann::ordered_json& json,
                                                               const std::string& worldId) {
    // The id is used for messages and as the collection's id; it is not checked here, which is
    // left to LoadWorld.
    const ContentReader root(json, FileOf(WORLD_FOLDER, worldId));
    root.ExpectOnlyKeys({"collectionName", "chapterName", "theme", "levelTaskPairs"});
    std::string collectionName = root.Child("collectionName").AsString();
    std::string chapterName = root.ReadString("chapterName", "");
    const auto theme = root.Child("theme").AsEnum<SolvaneTheme>();
    // Read last, so a wrong name or theme is refused before any level or task is loaded.
    std::vector<LevelTaskPair> pairs = WorldReader(root).ReadPairs();
    return std::make_shared<const LevelCollection>(worldId, std::move(collectionName),
                                                   std::move(chapterName), theme, std::move(pairs));
}

std::shared_ptr<const TaskData> WorldLoader::LoadTask(std::string_view taskId) {
    const std::string file = FileOf(TASK_FOLDER, taskId);
    RequirePlainId(taskId, file, "task");
    const auto json = ContentReader::LoadResource(TASK_FOLDER + std::string(taskId), file);
    return std::make_shared<const TaskData>(ParseTask(json, std::string(taskId)));
}

// Turns one task's JSON into its data. The id, name and accent colour must be present; the other
// fields may be left out and then keep an empty or false default.
TaskData WorldLoader::ParseTask(const nlohmann::ordered_json& json, const std::string& taskId) {
    const ContentReader root(json, FileOf(TASK_FOLDER, taskId));
    root.ExpectOnlyKeys({"id", "name", "icon", "accentColor", "inventoryBundle",
                         "shouldShowLootBox", "iconForGameWon", "textForGameWon"});
    TaskData::Fields fields;
    const ContentReader idField = root.Child("id");
    fields.id = idField.AsContentId();
    // A file named "a" that holds the id "b" is refused, since worlds find a task by file name
    // while UniqueId gives out the authored id.
    if (fields.id != taskId)
        idField.Fail("is '" + fields.id + "' but the file is named '" + taskId +
                     "': the id must match the name the worlds use");
    fields.name = root.Child("name").AsString();
    if (const auto icon = root.OptionalChild("icon"))
        fields.icon = ReadSprite(*icon);
    fields.accentColor = root.Child("accentColor").AsEnum<TaskData::AccentColor>();
    // Only the path is checked and stored; the bundle itself is not loaded here.
    if (const auto bundle = root.OptionalChild("inventoryBundle"))
        fields.inventoryBundle = ReadAssetPath(*bundle);
    fields.shouldShowLootBox = root.ReadBool("shouldShowLootBox", false);
    if (const auto icon = root.OptionalChild("iconForGameWon"))
        fields.iconForGameWon = ReadSprite(*icon);
    fields.textForGameWon = root.ReadString("textForGameWon", "");
    return TaskData(std::move(fields));
}

// Lists ids by file name alone without opening the files, so a listed world may still be refused
// when it is loaded.
std::vector<std::string> WorldLoader::ListWorldIds() {
    return Stems("Worlds");
}

std::vector<std::string> WorldLoader::ListTaskIds() {
    return Stems("Tasks");
}
