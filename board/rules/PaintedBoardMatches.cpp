/*
 * Builds the table of match shapes from JSON, checking every entry on the way. The built-in text
 * and a loaded asset take the same path: ReadShapes walks the list, ReadShape checks one entry,
 * and ReadCells turns its rows of text into a grid. List order is kept, because it is the priority
 * order of the shapes. One bad entry refuses the whole list, so a partly read table never takes
 * the place of the current one.
 */
#include "board/rules/PaintedBoardMatches.h"

#include <utility>

#include "board/level/ContentReader.h"

namespace {

// None passes as well, since a shape such as ThreeInARow awards nothing.
bool IsMatchPowerUp(BoardItemType type) {
    return type == BoardItemType::None || type == BoardItemType::MeteorDiz ||
           type == BoardItemType::BlackholeDiz || type == BoardItemType::AirplaneDiz ||
           type == BoardItemType::DiscoballDiz;
}

// Rows are checked and collected first, because the grid's width is known only from the first row.
// For Elbo, "X..", "X..", "XXX" becomes a 3 by 3 grid in which (0, 0) and (2, 2) are true and (1,
// 0) is false.
Array2D<bool> ReadCells(const ContentReader& rows) {
    const std::size_t height = rows.ExpectArray();
    if (height == 0)
        rows.Fail("a shape needs at least one row");
    std::size_t width = 0;
    std::vector<std::string> text;
    for (std::size_t row = 0; row < height; ++row) {
        const ContentReader entry = rows.Element(row);
        text.push_back(entry.AsString());
        if (row == 0)
            width = text.back().size();
        else if (text.back().size() != width)
            entry.Fail("every row must be as long as the first");
        for (const char c : text.back()) {
            if (c != 'X' && c != '.')
                entry.Fail("a cell is 'X' (a diz of the shape) or '.'");
        }
    }
    Array2D<bool> cells(static_cast<int>(width), static_cast<int>(height));
    // The grid is addressed column first, the text row first. Swapping the indices here would turn
    // a flat 5 by 1 row on its side.
    for (std::size_t row = 0; row < height; ++row)
        for (std::size_t col = 0; col < width; ++col)
            cells.At(static_cast<int>(col), static_cast<int>(row)) = text[row][col] == 'X';
    return cells;
}

BoardItemMatchShape ReadShape(const ContentReader& entry) {
    entry.ExpectOnlyKeys({"shapeID", "shapeRotations", "powerUpType", "boolShapeArray"});
    const auto id = entry.Child("shapeID").AsEnum<MatchShapeID>();
    const auto rotations =
        entry.ReadFlags<MatchShapeRotations>("shapeRotations", MatchShapeRotations::Normal);
    // An entry that leaves the key out falls back to Normal, so this refuses only flags that were
    // given and came to nothing.
    if (rotations == MatchShapeRotations::None)
        entry.Child("shapeRotations").Fail("a shape needs at least one orientation");
    const auto powerUp = entry.ReadEnum<BoardItemType>("powerUpType", BoardItemType::None);
    if (!IsMatchPowerUp(powerUp))
        entry.Child("powerUpType")
            .Fail("must be None, MeteorDiz, BlackholeDiz, AirplaneDiz or DiscoballDiz");
    const ContentReader rows = entry.Child("boolShapeArray");
    BoardItemMatchShape shape(id, rotations, powerUp, ReadCells(rows));
    // Rows such as ".." and ".." are well formed and pass ReadCells, so the empty shape has to be
    // caught here.
    if (shape.TotalDaviInShape() == 0)
        rows.Fail("a shape without a true cell would match no davi");
    return shape;
}

}  // namespace

// A larger shape must stand before the shapes it contains: with FiveInARow above FiveInARowPlus,
// the plus could never win. Orientations that would only repeat a shape are left out: a line looks
// the same after a half turn, and Plus and TwoByTwo after any quarter turn.
const char* const PaintedBoardMatches::STANDARD_SHAPES_JSON = R"({
  "shapes": [
    { "shapeID": "FiveInARowPlus", "shapeRotations": "Normal, Clockwise", "powerUpType": "DiscoballDiz",
      "boolShapeArray": ["..X..", "XXXXX", "..X.."] },
    { "shapeID": "FiveInARow", "shapeRotations": "Normal, Clockwise", "powerUpType": "DiscoballDiz",
      "boolShapeArray": ["XXXXX"] },
    { "shapeID": "Elbo", "shapeRotations": "Normal, Clockwise, OneEighty, Counterclockwise",
      "powerUpType": "BlackholeDiz", "boolShapeArray": ["X..", "X..", "XXX"] },
    { "shapeID": "Plus", "shapeRotations": "Normal", "powerUpType": "BlackholeDiz",
      "boolShapeArray": [".X.", "XXX", ".X."] },
    { "shapeID": "Tee", "shapeRotations": "Normal, Clockwise, OneEighty, Counterclockwise",
      "powerUpType": "BlackholeDiz", "boolShapeArray": ["XXX", ".X.", ".X."] },
    { "shapeID": "FourInARow", "shapeRotations": "Normal, Clockwise", "powerUpType": "MeteorDiz",
      "boolShapeArray": ["XXXX"] },
    { "shapeID": "TwoByTwo", "shapeRotations": "Normal", "powerUpType": "AirplaneDiz",
      "boolShapeArray": ["XX", "XX"] },
    { "shapeID": "ThreeInARow", "shapeRotations": "Normal, Clockwise", "powerUpType": "None",
      "boolShapeArray": ["XXX"] }
  ]
})";

PaintedBoardMatches::PaintedBoardMatches()
    : shapes(ReadShapes(ContentReader::ParseText(STANDARD_SHAPES_JSON, "PaintedBoardMatches"),
                        "PaintedBoardMatches")) {}

// The reference is to the instance's own vector, so a later LoadFrom on it invalidates pointers to
// single shapes.
const std::vector<BoardItemMatchShape>& PaintedBoardMatches::GetAllShapes() {
    return Instance().shapes;
}

void PaintedBoardMatches::LoadFrom(const nlohmann::ordered_json& json) {
    // The assignment happens only after the whole list was read, so a refusal leaves the earlier
    // shapes untouched.
    shapes = ReadShapes(json, ResourcePath() + ".json");
}

std::vector<BoardItemMatchShape> PaintedBoardMatches::ReadShapes(const nlohmann::ordered_json& json,
                                                                 const std::string& file) {
    const ContentReader root(json, file);
    root.ExpectOnlyKeys({"shapes"});
    const ContentReader list = root.Child("shapes");
    const std::size_t count = list.ExpectArray();
    if (count == 0)
        list.Fail("an empty shape list would leave the board without matches");
    std::vector<BoardItemMatchShape> read;
    read.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        read.push_back(ReadShape(list.Element(i)));
    return read;
}
