/*
 * Turns the JSON of single level parts into descriptors, cells, goals and tutorial data. The three
 * descriptor readers try the short form first and expect an object of fields only when that fails;
 * ReadCell is built on them, and ReadTutorial on the two helpers for moves and cell indices.
 * Fields that may be left out get their default here, so callers receive a complete value. No
 * state is kept between calls.
 */
#include "board/level/LevelFieldReader.h"

namespace {

// Reads the fields every descriptor has; `reader` is an object.
void ReadCommonFields(const ContentReader& reader, BoardItemDescriptor& descriptor) {
    descriptor.SetPaintedTypeName(reader.ReadString("paintedTypeName", ""));
    descriptor.boardItemType = reader.ReadFlags("boardItemType", BoardItemType::None);
    descriptor.color = reader.ReadFlags("color", DizColor::None);
    descriptor.health = reader.ReadInt("health", 0);
}

// Null and a kind name alone need no fields: true when the descriptor was read so.
bool ReadShortForm(const ContentReader& reader, BoardItemDescriptor& descriptor) {
    // The descriptor stays as its constructor left it; the caller returns it at once, before the
    // key check that is meant for objects.
    if (reader.Value().is_null())
        return true;
    if (reader.Value().is_string()) {
        // Read as flags, the same way as the field "boardItemType" of the long form, so both forms
        // give the same kind for the same name.
        descriptor.boardItemType = reader.AsFlags<BoardItemType>();
        return true;
    }
    // Neither short form: the caller goes on to read the fields, and the descriptor is still
    // untouched.
    return false;
}

IntVector2 ReadCellIndices(const ContentReader& reader) {
    reader.ExpectOnlyKeys({"x", "y"});
    return {reader.Child("x").AsInt(), reader.Child("y").AsInt()};
}

TutorialMove ReadTutorialMove(const ContentReader& reader) {
    reader.ExpectOnlyKeys(
        {"placement", "speakerEmotion", "speechText", "highlightCategory", "highLightIndices"});
    TutorialMove move;
    // Placement and highlight category are given no default here, unlike the emotion, the text and
    // the highlighted cells.
    move.placement = reader.Child("placement").AsEnum<TutorialMove::DialoguePlacement>();
    move.speakerEmotion = reader.ReadEnum("speakerEmotion", SpeakerEmotion::Neutral);
    move.speechText = reader.ReadString("speechText", "");
    move.highlightCategory =
        reader.Child("highlightCategory").AsEnum<TutorialMove::HighlightCategory>();
    if (const auto indices = reader.OptionalChild("highLightIndices")) {
        // ExpectArray checks the form and gives the element count in one call, so it runs once,
        // before the first element is read.
        for (std::size_t i = 0, count = indices->ExpectArray(); i < count; ++i)
            move.highLightIndices.push_back(ReadCellIndices(indices->Element(i)));
    }
    return move;
}

}  // namespace

DizDescriptor LevelFieldReader::ReadDiz(const ContentReader& reader) {
    DizDescriptor diz;
    if (ReadShortForm(reader, diz))
        return diz;
    // The key list is the common fields plus those only a diz has; a new field must be added here
    // as well as read below, or files that use it are refused.
    reader.ExpectOnlyKeys({"paintedTypeName", "boardItemType", "color", "health", "usesBasicColors",
                           "usesRandomColors", "direction"});
    ReadCommonFields(reader, diz);
    diz.SetUsesBasicColors(reader.ReadBool("usesBasicColors", true));
    diz.SetUsesRandomColors(reader.ReadBool("usesRandomColors", true));
    diz.direction = reader.ReadEnum("direction", DizDirection::None);
    return diz;
}

TileDescriptor LevelFieldReader::ReadTile(const ContentReader& reader) {
    TileDescriptor tile;
    if (ReadShortForm(reader, tile))
        return tile;
    reader.ExpectOnlyKeys({"paintedTypeName", "boardItemType", "color", "health", "tileType"});
    ReadCommonFields(reader, tile);
    tile.tileType = reader.ReadEnum("tileType", TileDescriptor::TileType::None);
    return tile;
}

BoardSpaceDescriptor LevelFieldReader::ReadSpace(const ContentReader& reader) {
    BoardSpaceDescriptor space;
    if (ReadShortForm(reader, space))
        return space;
    reader.ExpectOnlyKeys({"paintedTypeName", "boardItemType", "color", "health"});
    ReadCommonFields(reader, space);
    return space;
}

BoardCell LevelFieldReader::ReadCell(const ContentReader& reader) {
    reader.ExpectOnlyKeys({"diz", "tile", "space", "boardSpace"});
    BoardCell cell;
    // A part that is left out keeps the cell's default descriptor, which differs from an error: a
    // cell with no diz or no tile is normal content.
    if (const auto diz = reader.OptionalChild("diz"))
        cell.diz = ReadDiz(*diz);
    if (const auto tile = reader.OptionalChild("tile"))
        cell.tile = ReadTile(*tile);
    if (const auto space = reader.OptionalChild("space"))
        cell.space = ReadSpace(*space);
    // The older way to give the space. It is only stored here; the cell's after-load step runs
    // later, in LevelLoader.
    cell.boardSpace = reader.ReadFlags("boardSpace", BoardItemType::None);
    return cell;
}

GoalData LevelFieldReader::ReadGoal(const ContentReader& reader) {
    reader.ExpectOnlyKeys({"amount", "goalVariantType", "dizColor", "boardItemType"});
    // Colour and kind are both read whatever the variant is; LevelValidator then judges the one
    // that the variant uses.
    return GoalData(reader.ReadInt("amount", 0),
                    reader.Child("goalVariantType").AsEnum<GoalVariantType>(),
                    reader.ReadFlags("dizColor", DizColor::None),
                    reader.ReadFlags("boardItemType", BoardItemType::None));
}

TutorialLevelData LevelFieldReader::ReadTutorial(const ContentReader& reader) {
    reader.ExpectOnlyKeys({"tutorialMoves", "currentTutorialMoveIndex"});
    TutorialLevelData tutorial;
    if (const auto moves = reader.OptionalChild("tutorialMoves")) {
        for (std::size_t i = 0, count = moves->ExpectArray(); i < count; ++i)
            tutorial.tutorialMoves.push_back(ReadTutorialMove(moves->Element(i)));
    }
    tutorial.SetCurrentTutorialMoveIndex(reader.ReadInt("currentTutorialMoveIndex", 0));
    return tutorial;
}
