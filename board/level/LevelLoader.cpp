/*
 * Turns a level file into a finished level asset. Load checks the id, fetches the JSON and hands
 * it to Parse, which reads the size, then the cells in either form, migrates them, fills in the
 * rest and validates the whole last. That order matters: the cells are measured against the size,
 * and the validator judges migrated content. A failure leaves by exception, so a caller never gets
 * a half-read level.
 */
#include "board/level/LevelLoader.h"

#include <fmt/format.h>

#include "board/level/ContentReader.h"
#include "board/level/LevelFieldReader.h"
#include "board/level/LevelGridLayout.h"
#include "board/level/LevelValidator.h"
#include "engine/assets/Resources.h"

namespace {

// The list must be in the order LevelData keeps, column by column, since the cells are taken over
// without being moved.
std::vector<BoardCell> ReadStoredCells(const ContentReader& list, int width, int height) {
    const std::size_t count = list.ExpectArray();
    const auto expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (count != expected)
        list.Fail(fmt::format("holds {0} cells; a {1} x {2} board needs {3}", count, width, height,
                              expected));
    std::vector<BoardCell> cells;
    cells.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Recovers the coordinates for error messages: with height 9, element 29 is column 29 / 9
        // = 3, row 29 % 9 = 2. Parse has already refused a height below 2, so there is no division
        // by zero.
        const int x = static_cast<int>(i) / height;
        const int y = static_cast<int>(i) % height;
        cells.push_back(
            LevelFieldReader::ReadCell(list.Element(i, fmt::format("column {0}, row {1}", x, y))));
    }
    return cells;
}

// Accepts exactly one of the two board forms; with both present there would be no telling which
// one counts.
std::vector<BoardCell> ReadCells(const ContentReader& root, int width, int height) {
    const bool stored = root.Has("boardCells");
    const bool grid = root.Has("layout");
    if (stored && grid)
        root.Fail("give the board either as 'boardCells' or as 'layout', not both");
    if (stored)
        return ReadStoredCells(root.Child("boardCells"), width, height);
    if (!grid)
        root.Fail("the board is missing: give 'boardCells' or 'layout' with 'legend'");
    return LevelGridLayout::Expand(root.Child("layout"), root.Child("legend"), width, height);
}

// The after-load steps of older content, run on what was read and never written back.
void Migrate(std::vector<BoardCell>& cells) {
    // Runs for both forms of the board, the cell's own step before that of its tile.
    for (BoardCell& cell : cells) {
        cell.OnAfterLoad();
        cell.tile.OnAfterLoad();
    }
}

std::vector<GoalData> ReadGoals(const ContentReader& root) {
    std::vector<GoalData> goals;
    if (const auto list = root.OptionalChild("goals")) {
        for (std::size_t i = 0, count = list->ExpectArray(); i < count; ++i)
            goals.push_back(LevelFieldReader::ReadGoal(list->Element(i)));
    }
    return goals;
}

void ReadBrushes(const ContentReader& root, LevelData& level) {
    if (const auto brush = root.OptionalChild("paintingDiz"))
        level.SetPaintingDiz(LevelFieldReader::ReadDiz(*brush));
    if (const auto brush = root.OptionalChild("paintingTile"))
        level.SetPaintingTile(LevelFieldReader::ReadTile(*brush));
    if (const auto brush = root.OptionalChild("paintingSpace"))
        level.SetPaintingSpace(LevelFieldReader::ReadSpace(*brush));
}

}  // namespace

LevelData LevelLoader::Parse(const nlohmann::ordered_json& json, const std::string& file) {
    const ContentReader root(json, file);
    root.ExpectOnlyKeys({"moves", "goals", "width", "height", "boardCells", "layout", "legend",
                         "paintingDiz", "paintingTile", "paintingSpace", "colorSpawnOption",
                         "tutorialData"});
    // The range is checked while reading, before either number is used to size or index the cells.
    const int width = root.Child("width").AsInt(LevelData::MIN_COLUMNS, LevelData::MAX_COLUMNS);
    const int height = root.Child("height").AsInt(LevelData::MIN_ROWS, LevelData::MAX_ROWS);
    // Catches a legend next to stored cells, where it would have no effect.
    if (root.Has("legend") && !root.Has("layout"))
        root.Child("legend").Fail("a legend belongs to a 'layout'");

    LevelData level;
    std::vector<BoardCell> cells = ReadCells(root, width, height);
    // Has to come before SetBoard, because the level hands out its cells as const from then on.
    Migrate(cells);
    level.SetBoard(width, height, std::move(cells));
    level.SetMoves(root.Child("moves").AsInt());
    level.SetGoals(ReadGoals(root));
    level.SetColorSpawnOption(root.ReadEnum("colorSpawnOption", SpawnOption::StandardColors_5));
    if (const auto tutorial = root.OptionalChild("tutorialData"))
        level.SetTutorialData(LevelFieldReader::ReadTutorial(*tutorial));
    ReadBrushes(root, level);
    // Comes last, since some checks compare parts with each other, such as the tutorial's cells
    // with the board size.
    LevelValidator::Validate(level, file);
    return level;
}

LevelData LevelLoader::ParseText(std::string_view text, const std::string& file) {
    return Parse(ContentReader::ParseText(text, file), file);
}

std::string LevelLoader::FileOf(std::string_view levelId) {
    return LEVEL_FOLDER + std::string(levelId) + ".json";
}

std::shared_ptr<const LevelScriptableObject> LevelLoader::Load(std::string_view levelId) {
    const std::string file = FileOf(levelId);
    // The id becomes part of a resource path, so anything but a plain name, such as one with a
    // slash, is refused before the path is used.
    if (!ContentReader::IsContentId(levelId))
        throw LevelFormatException(file, "",
                                   "'" + std::string(levelId) +
                                       "' is not a plain level id (letters, digits, "
                                       "'_' and '-' only)");
    // The resource path goes without ".json"; the name with the extension serves the error
    // messages.
    const auto json = ContentReader::LoadResource(LEVEL_FOLDER + std::string(levelId), file);
    return std::make_shared<const LevelScriptableObject>(std::string(levelId), Parse(json, file));
}

std::vector<std::string> LevelLoader::ListLevelIds() {
    std::vector<std::string> ids;
    for (const std::string& path : engine::Resources::List("Levels"))
        ids.push_back(path.substr(path.rfind('/') + 1));
    return ids;
}
