/*
 * Reads area selections from JSON and looks them up by id. The built-in text and a loaded asset
 * both pass through ReadSelections, which checks the keys and hands each entry to ReadSelection,
 * so the same rules hold for both. Lookups by id go to the list of the singleton instance, which
 * starts with the standard selections and is replaced as a whole by LoadFrom.
 */
#include "board/rules/BoardItemShapeSelectionConfig.h"

#include "board/level/ContentReader.h"

namespace {

// Takes the row's reader so that a bad character is reported against its own row. The default case
// returns no value and relies on Fail throwing.
SelectionType CellOf(const ContentReader& row, char c) {
    switch (c) {
        case '.':
            return SelectionType::NotSelected;
        case 'X':
            return SelectionType::SelectedAsRegular;
        case 'O':
            return SelectionType::SelectedAsOrigin;
        default:
            row.Fail("a cell is 'X' (selected), 'O' (the origin) or '.'");
    }
}

BoardItemShapeSelection ReadSelection(const ContentReader& entry) {
    entry.ExpectOnlyKeys({"_shapeID", "_shapeArray"});
    const auto id = entry.Child("_shapeID").AsEnum<ShapeSelectionID>();
    const ContentReader rows = entry.Child("_shapeArray");
    const std::size_t height = rows.ExpectArray();
    // Must come before the grid is sized, since front() needs at least one row.
    if (height == 0)
        rows.Fail("a selection needs at least one row");
    std::vector<std::string> text;
    for (std::size_t row = 0; row < height; ++row) {
        text.push_back(rows.Element(row).AsString());
        // The first row is compared with itself, so for it only the test for emptiness can fail.
        if (text.back().empty() || text.back().size() != text.front().size())
            rows.Element(row).Fail("every row must be as long as the first, and not empty");
    }
    Array2D<SelectionType> cells(static_cast<int>(text.front().size()), static_cast<int>(height));
    for (std::size_t row = 0; row < height; ++row)
        for (std::size_t col = 0; col < text[row].size(); ++col)
            cells.At(static_cast<int>(col), static_cast<int>(row)) =
                CellOf(rows.Element(row), text[row][col]);
    BoardItemShapeSelection selection(id, std::move(cells));
    // Checked after construction because the selection counts its origin cells itself while it is
    // being built.
    if (selection.OriginCount() != 1)
        rows.Fail("a selection needs exactly one origin cell 'O', not " +
                  std::to_string(selection.OriginCount()));
    return selection;
}

}  // namespace

// Parsed at run time by the same reader as an asset, so an edit that breaks a rule, such as a
// second 'O' in one shape, makes the default constructor throw.
const char* const BoardItemShapeSelectionConfig::STANDARD_SELECTIONS_JSON = R"({
  "_shapeSelections": [
    { "_shapeID": "SevenBySevenCircle",
      "_shapeArray": ["..XXX..", ".XXXXX.", "XXXXXXX", "XXXOXXX", "XXXXXXX", ".XXXXX.", "..XXX.."] },
    { "_shapeID": "FiveByFiveCircle",
      "_shapeArray": [".XXX.", "XXXXX", "XXOXX", "XXXXX", ".XXX."] },
    { "_shapeID": "ThreeByThreeCircle",
      "_shapeArray": ["XXX", "XOX", "XXX"] }
  ]
})";

BoardItemShapeSelectionConfig::BoardItemShapeSelectionConfig()
    : _shapeSelections(ReadSelections(
          ContentReader::ParseText(STANDARD_SELECTIONS_JSON, "BoardItemShapeSelectionConfig"),
          "BoardItemShapeSelectionConfig")) {}

const BoardItemShapeSelection* BoardItemShapeSelectionConfig::GetShapeSelectionByShapeId(
    ShapeSelectionID id) {
    // The pointer refers to an element of the instance's list, so it must not be kept across a
    // LoadFrom, which replaces that list.
    return Instance().Find(id);
}

const BoardItemShapeSelection* BoardItemShapeSelectionConfig::Find(ShapeSelectionID id) const {
    for (const BoardItemShapeSelection& selection : _shapeSelections) {
        if (selection.ShapeID() == id)
            return &selection;
    }
    return nullptr;
}

void BoardItemShapeSelectionConfig::LoadFrom(const nlohmann::ordered_json& json) {
    // The new list is read completely before the assignment, so when reading throws the previous
    // selections remain.
    _shapeSelections = ReadSelections(json, ResourcePath() + ".json");
}

std::vector<BoardItemShapeSelection> BoardItemShapeSelectionConfig::ReadSelections(
    const nlohmann::ordered_json& json, const std::string& file) {
    const ContentReader root(json, file);
    root.ExpectOnlyKeys({"_shapeSelections"});
    const ContentReader list = root.Child("_shapeSelections");
    std::vector<BoardItemShapeSelection> read;
    for (std::size_t i = 0, count = list.ExpectArray(); i < count; ++i)
        read.push_back(ReadSelection(list.Element(i)));
    return read;
}
