/*
 * Checks the loader that turns level JSON into LevelData, and the errors it raises when it can't.
 * A board may be written as a list of cells or as a grid of characters with a legend, and both
 * must give the same level. Old fields are migrated during loading. The malformed cases each start
 * from a small level that loads, change one place and expect a LevelFormatException with the file,
 * the path of the field and the reason. The last tests deal with text that fails before any field
 * is read, and with level ids.
 */
#include "board/level/LevelLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/level/LevelFormatException.h"

using T = BoardItemType;
using C = DizColor;
using Json = nlohmann::ordered_json;

namespace {

// Given along with the text so that errors can name a file. The content itself comes from the
// strings in the tests.
const std::string FILE_NAME = "Levels/test.json";

// A 3 x 2 level in the stored form. Top row (y = 1): R-on-ice, anchor on soil, blue B;
// bottom row (y = 0): vertical green meteor, a gap, chained yellow diz.
constexpr const char* STORED = R"({
  "moves": 15,
  "goals": [
    { "amount": 5, "goalVariantType": "ByColor", "dizColor": "Red" },
    { "amount": 0, "goalVariantType": "ByBoardItemType", "boardItemType": ["SoilSpace"] }
  ],
  "width": 3,
  "height": 2,
  "colorSpawnOption": "StandardColors_6",
  "tutorialData": {
    "tutorialMoves": [
      { "placement": "TopOfScreen", "speakerEmotion": "Surprised", "speechText": "Look!",
        "highlightCategory": "PotentialMatch", "highLightIndices": [{ "x": 2, "y": 1 }] }
    ]
  },
  "boardCells": [
    { "diz": { "boardItemType": "MeteorDiz", "color": "Green", "direction": "Vertical" },
      "tile": null, "space": "EmptyBoardSpace" },
    { "diz": { "boardItemType": "ClassicDiz", "color": "Random" },
      "tile": { "boardItemType": "IceTile", "health": 2 }, "space": "EmptyBoardSpace" },
    { "space": { "boardItemType": "GapSpace" } },
    { "diz": "AnchorDiz", "space": "SoilSpace" },
    { "diz": { "boardItemType": 1, "color": 32 }, "tile": "ChainTile",
      "space": "EmptyBoardSpace" },
    { "diz": { "boardItemType": "ClassicDiz", "color": "Blue" }, "space": "EmptyBoardSpace" }
  ]
})";

// The same level in the grid form.
constexpr const char* GRID = R"({
  "moves": 15,
  "goals": [
    { "amount": 5, "goalVariantType": 1, "dizColor": "Red" },
    { "amount": 0, "goalVariantType": "ByBoardItemType", "boardItemType": "SoilSpace" }
  ],
  "width": 3,
  "height": 2,
  "colorSpawnOption": 2,
  "tutorialData": {
    "tutorialMoves": [
      { "placement": 1, "speakerEmotion": "Surprised", "speechText": "Look!",
        "highlightCategory": "PotentialMatch", "highLightIndices": [{ "x": 2, "y": 1 }] }
    ]
  },
  "layout": {
    "spaces": ["EsE", "E#E"],
    "davi":   ["RaB", "G.Y"],
    "tiles":  ["~..", "..^"]
  },
  "legend": {
    "spaces": { "E": "EmptyBoardSpace", "s": "SoilSpace", "#": "GapSpace" },
    "davi": {
      ".": null,
      "R": { "boardItemType": "ClassicDiz", "color": "Random" },
      "a": "AnchorDiz",
      "B": { "boardItemType": "ClassicDiz", "color": "Blue" },
      "G": { "boardItemType": "MeteorDiz", "color": "Green", "direction": 2 },
      "Y": { "boardItemType": "ClassicDiz", "color": "Yellow" }
    },
    "tiles": { ".": null, "~": { "boardItemType": "IceTile", "health": 2 }, "^": "ChainTile" }
  }
})";

// The cells are listed column by column from the bottom row up, so entries 0 and 1 are column 0,
// rows 0 and 1. The sample mixes the accepted spellings on purpose: a bare kind name, an object, a
// number and a list of names.
TEST(LevelLoaderTest, StoredFormLoadsEveryField) {
    const LevelData level = LevelLoader::ParseText(STORED, FILE_NAME);
    EXPECT_EQ(level.Moves(), 15);
    EXPECT_EQ(level.BoardSize(), IntVector2(3, 2));
    EXPECT_EQ(level.CurrentColorSpawnOption(), SpawnOption::StandardColors_6);
    // Stops the test on a wrong count, before the entries are indexed.
    ASSERT_EQ(level.Goals().size(), 2u);
    EXPECT_EQ(level.Goals()[0], GoalData::ViaColor(5, C::Red));
    EXPECT_EQ(level.Goals()[1], GoalData::ViaBoardItemType(0, T::SoilSpace));

    DizDescriptor meteor(T::MeteorDiz, C::Green);
    meteor.direction = DizDirection::Vertical;
    EXPECT_EQ(level.GetCell(0, 0).diz, meteor);
    EXPECT_EQ(level.GetCell(0, 1).diz, DizDescriptor(T::ClassicDiz, C::Random));
    EXPECT_EQ(level.GetCell(0, 1).tile.boardItemType, T::IceTile);
    EXPECT_EQ(level.GetCell(0, 1).tile.health, 2);
    EXPECT_EQ(level.GetCell(1, 0).space.boardItemType, T::GapSpace);
    // The entry for this cell names a space and nothing else; the absent diz loads as kind None.
    EXPECT_EQ(level.GetCell(1, 0).diz.boardItemType, T::None);
    EXPECT_EQ(level.GetCell(1, 1).diz, DizDescriptor(T::AnchorDiz));
    EXPECT_EQ(level.GetCell(1, 1).space.boardItemType, T::SoilSpace);
    // Written in the text as the numbers 1 and 32, which must load like the names ClassicDiz and
    // Yellow.
    EXPECT_EQ(level.GetCell(2, 0).diz, DizDescriptor(T::ClassicDiz, C::Yellow));
    EXPECT_EQ(level.GetCell(2, 0).tile.boardItemType, T::ChainTile);
    EXPECT_EQ(level.GetCell(2, 1).diz, DizDescriptor(T::ClassicDiz, C::Blue));

    const auto& moves = level.TutorialData().tutorialMoves;
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].placement, TutorialMove::DialoguePlacement::TopOfScreen);
    EXPECT_EQ(moves[0].speakerEmotion, SpeakerEmotion::Surprised);
    EXPECT_EQ(moves[0].speechText, "Look!");
    EXPECT_EQ(moves[0].highLightIndices, std::vector<IntVector2>{IntVector2(2, 1)});
}

// Grid rows run from the top down while row 0 is the bottom one, so the loader has to flip them.
// In the davi layer "G.Y" is the second string but row 0, which puts G at (0, 0), the first stored
// cell. The grid sample also swaps some names for numbers, and neither difference may show in the
// result.
TEST(LevelLoaderTest, GridFormIsTheSameLevel) {
    const LevelData stored = LevelLoader::ParseText(STORED, FILE_NAME);
    const LevelData grid = LevelLoader::ParseText(GRID, FILE_NAME);
    EXPECT_EQ(grid, stored);
    // The check above already decides the test. Going through the cells adds the index of the one
    // that differs.
    for (std::size_t i = 0; i < stored.BoardCells().size(); ++i)
        EXPECT_EQ(grid.BoardCells()[i], stored.BoardCells()[i]) << "cell " << i;
}

TEST(LevelLoaderTest, OlderContentIsMigratedAtLoad) {
    // The first two cells, column 0, take their space from the old boardSpace, given once as a
    // name and once as a number. The last two have a space already, so GapSpace is ignored in the
    // third, and their old tileType turns both tiles into ice, even the one that also names
    // ChainTile.
    const Json json = Json::parse(R"({
      "moves": 5, "width": 2, "height": 2,
      "boardCells": [
        { "diz": "AnchorDiz", "boardSpace": "SoilSpace" },
        { "diz": "AnchorDiz", "space": { "boardItemType": "None" }, "boardSpace": 16777216 },
        { "diz": "AnchorDiz", "space": "EmptyBoardSpace", "boardSpace": "GapSpace",
          "tile": { "tileType": "BlockTile" } },
        { "diz": "AnchorDiz", "space": "EmptyBoardSpace",
          "tile": { "boardItemType": "ChainTile", "tileType": 2 } }
      ]
    })");
    // Kept for comparison after loading: migrated values belong in the LevelData, and the caller's
    // JSON must stay as it was.
    const Json untouched = json;
    const LevelData level = LevelLoader::Parse(json, FILE_NAME);
    EXPECT_EQ(level.GetCell(0, 0).space.boardItemType, T::SoilSpace);
    EXPECT_EQ(level.GetCell(0, 1).space.boardItemType, T::GrassSpace);
    EXPECT_EQ(level.GetCell(1, 0).space.boardItemType, T::EmptyBoardSpace);
    for (const IntVector2 cell : {IntVector2(1, 0), IntVector2(1, 1)}) {
        EXPECT_EQ(level.GetCell(cell.x, cell.y).tile.boardItemType, T::IceTile);
        EXPECT_EQ(level.GetCell(cell.x, cell.y).tile.tileType, TileDescriptor::TileType::None);
    }
    EXPECT_EQ(json, untouched);
    // Defaults of what the file leaves out.
    EXPECT_EQ(level.CurrentColorSpawnOption(), SpawnOption::StandardColors_5);
    EXPECT_TRUE(level.Goals().empty());
    EXPECT_FALSE(level.TutorialData().HasContent());
    // A bare kind name is a descriptor of that kind with nothing else set.
    EXPECT_EQ(level.GetCell(0, 0).diz, DizDescriptor(T::AnchorDiz));
}

// A valid 2 x 2 level that each malformed case changes in one place.
Json ValidLevel() {
    // Parsed afresh on each call, so one case's change can't leak into the next. It has a goal and
    // a tutorial step because several cases break those.
    return Json::parse(R"({
      "moves": 10,
      "goals": [ { "amount": 4, "goalVariantType": "ByColor", "dizColor": "Red" } ],
      "width": 2, "height": 2,
      "tutorialData": { "tutorialMoves": [
        { "placement": "BottomOfScreen", "highlightCategory": "Nothing",
          "highLightIndices": [{ "x": 1, "y": 1 }] } ] },
      "boardCells": [
        { "diz": { "boardItemType": "ClassicDiz", "color": "Random" }, "space": "EmptyBoardSpace" },
        { "diz": { "boardItemType": "ClassicDiz", "color": "Random" }, "space": "EmptyBoardSpace" },
        { "diz": { "boardItemType": "ClassicDiz", "color": "Random" }, "space": "EmptyBoardSpace" },
        { "diz": { "boardItemType": "ClassicDiz", "color": "Random" }, "space": "EmptyBoardSpace" }
      ]
    })");
}

// The smallest grid form used here. It has no tiles layer, which is allowed, and one case adds
// that layer without its legend.
Json GridLevel() {
    return Json::parse(R"({
      "moves": 10, "width": 2, "height": 2,
      "layout": { "spaces": ["EE", "EE"], "davi": ["RR", "RR"] },
      "legend": { "spaces": { "E": "EmptyBoardSpace" },
                  "davi": { "R": { "boardItemType": "ClassicDiz", "color": "Random" } } }
    })");
}

// One broken level and the error it must give. The field is compared as a whole, and an empty one
// means that the error belongs to the file's top level and not to a single entry.
struct MalformedCase {
    const char* what;
    // A function and not a finished document, so the JSON is built when the case runs and not
    // while the table is initialised.
    std::function<Json()> make;
    std::string field;
    std::string reason;  // a part of the reason
};

// Takes the document by value, so the change is made to this copy, which is then returned.
Json Changed(Json json, const std::function<void(Json&)>& change) {
    change(json);
    return json;
}

Json ValidWith(const std::function<void(Json&)>& change) {
    return Changed(ValidLevel(), change);
}

// Must stay above the table. Objects at namespace scope in one file are initialised in the order
// they are written, and the table copies these strings while it is being built.
const std::string CELL0 = "boardCells[0] (column 0, row 0)";
// On a board of height 2, index 3 is 1 * 2 + 1, so column 1, row 1.
const std::string CELL3 = "boardCells[3] (column 1, row 1)";

// A case should break one rule only, or the loader may stop at another error first. Expected
// fields are full paths: cells give index, column and row, and grid rows give the string's index
// with its board row, so that davi[1] is row 0 on a board of height 2.
const MalformedCase MALFORMED[] = {
    {"too wide", [] { return ValidWith([](Json& j) { j["width"] = 13; }); }, "width",
     "must be 2 to 12, is 13"},
    {"too low", [] { return ValidWith([](Json& j) { j["height"] = 1; }); }, "height",
     "must be 2 to 9, is 1"},
    {"size not a number", [] { return ValidWith([](Json& j) { j["width"] = "2"; }); }, "width",
     "must be an integer"},
    {"no moves", [] { return ValidWith([](Json& j) { j["moves"] = 0; }); }, "moves",
     "at least 1 move"},
    {"fractional moves", [] { return ValidWith([](Json& j) { j["moves"] = 2.5; }); }, "moves",
     "must be an integer"},
    {"cell count", [] { return ValidWith([](Json& j) { j["boardCells"].erase(3); }); },
     "boardCells", "holds 3 cells; a 2 x 2 board needs 4"},
    {"no board", [] { return ValidWith([](Json& j) { j.erase("boardCells"); }); }, "",
     "the board is missing"},
    {"both forms", [] { return ValidWith([](Json& j) { j["layout"] = GridLevel()["layout"]; }); },
     "", "not both"},
    {"misspelt key", [] { return ValidWith([](Json& j) { j["colour"] = "Red"; }); }, "",
     "unknown field 'colour'"},
    {"tile kind as diz",
     [] { return ValidWith([](Json& j) { j["boardCells"][0]["diz"] = "IceTile"; }); },
     CELL0 + ".diz.boardItemType", "'IceTile' is not a diz kind"},
    {"two kinds in one diz",
     [] {
         return ValidWith([](Json& j) {
             // Two strings in braces become a JSON array. A list of names is a valid way to write
             // kinds, as the goal in the stored sample shows, so this gets past the reading of
             // names and fails because a diz must be one kind.
             j["boardCells"][0]["diz"]["boardItemType"] = {"ClassicDiz", "MeteorDiz"};
         });
     },
     CELL0 + ".diz.boardItemType", "is not one single kind"},
    {"unknown kind name",
     [] { return ValidWith([](Json& j) { j["boardCells"][0]["diz"] = "SuperDiz"; }); },
     CELL0 + ".diz", "'SuperDiz' is not a member name"},
    {"unused kind bit",
     [] { return ValidWith([](Json& j) { j["boardCells"][0]["diz"]["boardItemType"] = 131072; }); },
     CELL0 + ".diz.boardItemType", "holds bits that no member has"},
    {"water tile",
     [] { return ValidWith([](Json& j) { j["boardCells"][3]["tile"] = "WaterTile"; }); },
     CELL3 + ".tile.boardItemType", "'WaterTile' has no tile class"},
    {"apple bucket",
     [] { return ValidWith([](Json& j) { j["boardCells"][3]["space"] = "AppleBucketSpace"; }); },
     CELL3 + ".space.boardItemType", "'AppleBucketSpace' has no space class"},
    {"no space", [] { return ValidWith([](Json& j) { j["boardCells"][3].erase("space"); }); },
     CELL3 + ".space", "the cell has no space"},
    {"diz on a gap",
     [] { return ValidWith([](Json& j) { j["boardCells"][3]["space"] = "GapSpace"; }); }, CELL3,
     "a gap holds no diz and no tile"},
    {"unknown colour",
     [] { return ValidWith([](Json& j) { j["boardCells"][0]["diz"]["color"] = "Purpl"; }); },
     CELL0 + ".diz.color", "'Purpl' is not a member name"},
    {"colour mask on a diz",
     [] {
         // A known member name, unlike 'Purpl' above. It therefore passes the name lookup and is
         // refused because it stands for more than one colour.
         return ValidWith([](Json& j) { j["boardCells"][0]["diz"]["color"] = "NORMAL_COLORS"; });
     },
     CELL0 + ".diz.color", "is not None, Random or one colour"},
    {"colourless classic diz",
     [] { return ValidWith([](Json& j) { j["boardCells"][0]["diz"].erase("color"); }); },
     CELL0 + ".diz.color", "a classic diz needs a colour"},
    {"coloured tile",
     [] {
         return ValidWith([](Json& j) {
             // Each inner pair starts with a string, so the JSON library builds an object from the
             // braces and not an array of arrays.
             j["boardCells"][0]["tile"] = {{"boardItemType", "IceTile"}, {"color", "Red"}};
         });
     },
     CELL0 + ".tile.color", "tiles and spaces have no colour"},
    {"negative health",
     [] { return ValidWith([](Json& j) { j["boardCells"][0]["diz"]["health"] = -1; }); },
     CELL0 + ".diz.health", "cannot be negative"},
    {"unknown direction",
     [] { return ValidWith([](Json& j) { j["boardCells"][0]["diz"]["direction"] = 4; }); },
     CELL0 + ".diz.direction", "4 is not one of None, Horizontal, Vertical, Cross"},
    {"misspelt cell key",
     [] { return ValidWith([](Json& j) { j["boardCells"][0]["spaces"] = "GapSpace"; }); }, CELL0,
     "unknown field 'spaces'"},
    {"cell not an object",
     [] { return ValidWith([](Json& j) { j["boardCells"][1] = "EmptyBoardSpace"; }); },
     "boardCells[1] (column 0, row 1)", "must be an object"},
    {"spawn option 3", [] { return ValidWith([](Json& j) { j["colorSpawnOption"] = 3; }); },
     "colorSpawnOption", "3 is not one of StandardColors_4"},
    {"goal without variant",
     [] { return ValidWith([](Json& j) { j["goals"][0].erase("goalVariantType"); }); },
     "goals[0].goalVariantType", "is missing"},
    {"goal variant 0",
     [] { return ValidWith([](Json& j) { j["goals"][0]["goalVariantType"] = 0; }); },
     "goals[0].goalVariantType", "0 is not one of ByColor, ByBoardItemType"},
    {"colour goal without colour",
     [] { return ValidWith([](Json& j) { j["goals"][0]["dizColor"] = "None"; }); },
     "goals[0].dizColor", "a colour goal needs a real colour"},
    {"colour goal of Random",
     [] { return ValidWith([](Json& j) { j["goals"][0]["dizColor"] = "Random"; }); },
     "goals[0].dizColor", "a colour goal needs a real colour"},
    {"kind goal without kind",
     [] {
         // Changes the variant alone. The goal keeps its dizColor and has no boardItemType, so the
         // kind it now needs is missing.
         return ValidWith([](Json& j) { j["goals"][0]["goalVariantType"] = "ByBoardItemType"; });
     },
     "goals[0].boardItemType", "a kind goal needs a kind the game has"},
    {"kind goal of water only",
     [] {
         return ValidWith([](Json& j) {
             // WaterTile is a known name but has no tile class, as the water tile case shows. A
             // goal for it alone could not be reached.
             j["goals"][0] = {{"amount", 3},
                              {"goalVariantType", "ByBoardItemType"},
                              {"boardItemType", "WaterTile"}};
         });
     },
     "goals[0].boardItemType", "a kind goal needs a kind the game has"},
    {"goal of nothing", [] { return ValidWith([](Json& j) { j["goals"][0]["amount"] = 0; }); },
     "goals[0].amount", "must be at least 1, is 0"},
    {"negative soil goal",
     [] {
         return ValidWith([](Json& j) {
             // The lower limit depends on the goal. A soil goal may be 0 because it is sized from
             // the board later, so it takes -1 to break the rule, while the colour goal above is
             // refused at 0.
             j["goals"][0] = {{"amount", -1},
                              {"goalVariantType", "ByBoardItemType"},
                              {"boardItemType", "SoilSpace"}};
         });
     },
     "goals[0].amount", "must be at least 0, is -1"},
    {"tutorial cell off the board",
     [] {
         return ValidWith([](Json& j) {
             // Moves the highlight from (1, 1) to (2, 1). On a board 2 wide the columns are 0 and
             // 1, so 2 is the first value that lies outside.
             j["tutorialData"]["tutorialMoves"][0]["highLightIndices"][0]["x"] = 2;
         });
     },
     "tutorialData.tutorialMoves[0].highLightIndices[0]", "[2, 1] is not on the 2 x 2 board"},
    {"tutorial step without category",
     [] {
         // The valid level says "Nothing" outright. Leaving the key out is an error and is not
         // read as that value.
         return ValidWith(
             [](Json& j) { j["tutorialData"]["tutorialMoves"][0].erase("highlightCategory"); });
     },
     "tutorialData.tutorialMoves[0].highlightCategory", "is missing"},
    {"grid row too short",
     [] { return Changed(GridLevel(), [](Json& j) { j["layout"]["davi"][1] = "R"; }); },
     "layout.davi[1] (row 0)", "needs 2 characters"},
    {"grid rows missing",
     [] { return Changed(GridLevel(), [](Json& j) { j["layout"]["spaces"].erase(0); }); },
     "layout.spaces", "needs 2 rows"},
    {"grid character not in legend",
     [] { return Changed(GridLevel(), [](Json& j) { j["layout"]["davi"][0] = "RX"; }); },
     "layout.davi[0] (row 1)", "column 1: 'X' is not in legend.davi"},
    {"grid layer without legend",
     [] { return Changed(GridLevel(), [](Json& j) {
              // Two rows of two characters have the right size for the board, so the row checks
              // pass and the missing legend is what gets reported.
              j["layout"]["tiles"] = {"..", ".."};
          }); },
     "legend.tiles", "is missing"},
    {"grid legend key of two characters",
     [] { return Changed(GridLevel(), [](Json& j) { j["legend"]["davi"]["RR"] = "ClassicDiz"; }); },
     "legend.davi.RR", "a legend key must be a single character"},
    {"grid without spaces layer",
     [] { return Changed(GridLevel(), [](Json& j) { j["layout"].erase("spaces"); }); },
     CELL0 + ".space", "the cell has no space"},
};

TEST(LevelLoaderTest, MalformedFilesAreRefusedWithTheirReason) {
    // Every case's starting point loads.
    EXPECT_NO_THROW(LevelLoader::Parse(ValidLevel(), FILE_NAME));
    // If a starting level were refused by itself, its cases could fail for a reason that has
    // nothing to do with their change.
    EXPECT_NO_THROW(LevelLoader::Parse(GridLevel(), FILE_NAME));
    for (const MalformedCase& c : MALFORMED) {
        SCOPED_TRACE(c.what);
        try {
            LevelLoader::Parse(c.make(), FILE_NAME);
            // Reached when the level loads after all. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const LevelFormatException& error) {
            EXPECT_EQ(error.File(), FILE_NAME);
            // The path must match exactly, while the reason is searched for a part, so the wording
            // around that part can change without touching the table.
            EXPECT_EQ(error.Field(), c.field);
            EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.what();
            // The full message has to name the file too, for callers that print nothing but
            // what().
            EXPECT_NE(std::string(error.what()).find(FILE_NAME), std::string::npos);
        }
    }
}

TEST(LevelLoaderTest, TextThatIsNotJsonIsRefused) {
    // An empty text, one cut off in the middle, an array and a bare word. The array is valid JSON,
    // but a level has to be an object.
    for (const char* text : {"", "{ \"moves\": 3", "[1, 2]", "nonsense"}) {
        SCOPED_TRACE(text);
        try {
            LevelLoader::ParseText(text, FILE_NAME);
            ADD_FAILURE() << "loaded";
        } catch (const LevelFormatException& error) {
            EXPECT_EQ(error.File(), FILE_NAME);
            // The texts fail in different ways, so no wording is pinned; there just has to be a
            // reason.
            EXPECT_FALSE(error.Reason().empty());
        }
    }
}

// Text the JSON library itself refuses mid-parse, or that would cost a deep
// recursion, still fails as a content error naming the file.
TEST(LevelLoaderTest, HostileTextFailsWithTheLoadersOwnError) {
    // As many brackets close as open, so the text is well formed and its depth alone is the reason
    // to refuse it.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    // 1e400 is beyond the largest double, about 1.8e308, and the JSON library reports it as an
    // error of its own type, which the loader must turn into its own. In the second case the
    // number sits in a field the loader doesn't know, and the parse error has to come before the
    // complaint about that field. The third puts a member after the nesting, so the depth must be
    // noticed even though the text goes on.
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"number out of range", R"({"moves":1e400})", "not valid JSON"},
        {"out of range in an unknown field", R"({"notes":[1e400],"moves":3})", "not valid JSON"},
        {"nesting then another member", R"({"a":)" + deep + R"(,"b":0})", "nests deeper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            LevelLoader::ParseText(c.text, FILE_NAME);
            ADD_FAILURE() << "loaded";
        } catch (const LevelFormatException& error) {
            EXPECT_EQ(error.File(), FILE_NAME);
            EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.what();
        }
    }
}

TEST(LevelLoaderTest, LevelIdsArePlainNames) {
    // Each of these is empty or holds a slash or a space. The expected reason is the form of the
    // id and not a missing file, so the id must be judged before anything is looked up.
    for (const char* id : {"../level_001", "Levels/level_001", "", "level 1", "/etc/passwd"}) {
        SCOPED_TRACE(id);
        try {
            LevelLoader::Load(id);
            ADD_FAILURE() << "loaded";
        } catch (const LevelFormatException& error) {
            EXPECT_NE(error.Reason().find("not a plain level id"), std::string::npos);
        }
    }
    try {
        // A well-formed id gets past that check and becomes "Levels/" + id + ".json". The error
        // names this path and not the bare id. The test relies on no level having this name.
        LevelLoader::Load("no_such_level");
        ADD_FAILURE() << "loaded";
    } catch (const LevelFormatException& error) {
        EXPECT_EQ(error.File(), "Levels/no_such_level.json");
        EXPECT_NE(error.Reason().find("file not found"), std::string::npos);
    }
}

}  // namespace
