/*
 * Tests how shape selections are read from JSON and how they are looked up by shape id. Read
 * parses a literal and hands back the selections directly, without going through the lookup.
 * GetShapeSelectionByShapeId answers from a cached instance, so the tests that use it call
 * ForgetCachedInstance before the lookup and again at the end, which keeps one test's
 * configuration out of the next.
 */
#include <string>

#include <gtest/gtest.h>

#include "board/level/ContentReader.h"
#include "board/level/LevelFormatException.h"
#include "board/rules/BoardItemShapeSelectionConfig.h"
#include "engine/core/Log.h"
#include "tests/board/level/TempResourceRoot.h"
#include "tests/support/ExpectLog.h"

namespace {

std::vector<BoardItemShapeSelection> Read(const char* json) {
    return BoardItemShapeSelectionConfig::ReadSelections(
        ContentReader::ParseText(json, "test.json"), "test.json");
}

TEST(ShapeSelectionTest, BoardFormMaskAndOrigin) {
    // Authored top row first: the origin sits in the top row, one in from the left.
    const auto selections = Read(R"({"_shapeSelections": [{"_shapeID": "FiveByFiveCircle",
                                       "_shapeArray": [".OX", "X..", "..."]}]})");
    ASSERT_EQ(selections.size(), 1u);
    const BoardItemShapeSelection& s = selections[0];
    // Rows count upwards from the bottom: of the three strings ".OX" is y = 2, so its O in column
    // 1 is cell (1, 2), and the X that opens "X.." is cell (0, 1).
    EXPECT_EQ(s.ShapeArray().At(1, 2), SelectionType::SelectedAsOrigin);
    EXPECT_EQ(s.ShapeArray().At(0, 1), SelectionType::SelectedAsRegular);
    EXPECT_EQ(s.GetOrigin(), (IntVector2{1, 2}));
    // The mask takes in the origin as well as the regular cells; a dot such as the one at (0, 0)
    // stays out.
    EXPECT_TRUE(s.GetMask().At(2, 2));
    EXPECT_TRUE(s.GetMask().At(1, 2));
    EXPECT_FALSE(s.GetMask().At(0, 0));
}

TEST(ShapeSelectionTest, TheShippedAssetHoldsEveryAreaCentredOnItsOrigin) {
    BoardItemShapeSelectionConfig::ForgetCachedInstance();
    // Opened before the first lookup, so that whatever is logged while the configuration loads
    // again reaches the checks at the end.
    engine::ScopedLogCapture capture;
    struct Case {
        ShapeSelectionID id;
        int size;
    };
    for (const Case c : {Case{ShapeSelectionID::SevenBySevenCircle, 7},
                         Case{ShapeSelectionID::FiveByFiveCircle, 5},
                         Case{ShapeSelectionID::ThreeByThreeCircle, 3}}) {
        const BoardItemShapeSelection* s =
            BoardItemShapeSelectionConfig::GetShapeSelectionByShapeId(c.id);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetMask().Length0(), c.size);
        // Integer division gives the middle cell of an odd square: 7 / 2 = 3, so the origin is (3,
        // 3); the smaller shapes give (2, 2) and (1, 1).
        EXPECT_EQ(s->GetOrigin(), (IntVector2{c.size / 2, c.size / 2}));
    }
    EXPECT_EQ(BoardItemShapeSelectionConfig::GetShapeSelectionByShapeId(ShapeSelectionID::None),
              nullptr);
    // A refused asset is replaced by the standard selections, which could pass the checks above;
    // the silent log shows that the asset itself was accepted.
    EXPECT_FALSE(capture->Contains(engine::LogLevel::Warning, "BoardItemShapeSelectionConfig"));
    EXPECT_FALSE(capture->Contains(engine::LogLevel::Exception, "BoardItemShapeSelectionConfig"));
    BoardItemShapeSelectionConfig::ForgetCachedInstance();
}

TEST(ShapeSelectionTest, SelectionsWithoutOneOriginAreRefused) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Exception, "Configuration asset");
    const char* noOrigin =
        R"({"_shapeSelections": [{"_shapeID": "ThreeByThreeCircle", "_shapeArray": ["XXX"]}]})";
    const char* twoOrigins =
        R"({"_shapeSelections": [{"_shapeID": "ThreeByThreeCircle", "_shapeArray": ["OXO"]}]})";
    // This one has exactly one origin, so the unknown character '?' has to be the reason for the
    // refusal.
    const char* badCell =
        R"({"_shapeSelections": [{"_shapeID": "ThreeByThreeCircle", "_shapeArray": ["OX?"]}]})";
    for (const char* json : {noOrigin, twoOrigins, badCell}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(Read(json), LevelFormatException);
    }
    // EXPECT_THROW discards the exception, so the input is read once more to look at its message.
    // The loop above has already shown that it throws.
    try {
        Read(noOrigin);
    } catch (const LevelFormatException& e) {
        EXPECT_NE(std::string(e.what()).find("exactly one origin"), std::string::npos);
    }

    // A refused asset is reported and the standard selections stand.
    solvane::testing::TempResourceRoot root;
    root.Write("ScriptableObjectSingletons/BoardItemShapeSelectionConfig.json", noOrigin);
    // Forgetting has to come after the write, so that the next lookup loads the refused text and
    // not an earlier instance.
    BoardItemShapeSelectionConfig::ForgetCachedInstance();
    engine::ScopedLogCapture capture;
    const BoardItemShapeSelection* s = BoardItemShapeSelectionConfig::GetShapeSelectionByShapeId(
        ShapeSelectionID::FiveByFiveCircle);
    ASSERT_NE(s, nullptr);
    // The written asset names just ThreeByThreeCircle, so a five by five shape with its origin at
    // (2, 2) must come from the standard selections.
    EXPECT_EQ(s->GetOrigin(), (IntVector2{2, 2}));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "BoardItemShapeSelectionConfig"));
    BoardItemShapeSelectionConfig::ForgetCachedInstance();
}

}  // namespace
