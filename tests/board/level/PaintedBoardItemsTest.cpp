/*
 * Checks the table of painted board items from two sides: the cached instance that reads the
 * shipped asset, and a local palette fed a few lines of JSON. The fixture listens to the engine
 * log and collects error texts, so a test can compare what a lookup returned with what it
 * reported. The cached instance is dropped before the shipped asset is read and again in teardown,
 * so no palette passes from one test to the next.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/LevelFormatException.h"
#include "board/level/PaintedBoardItems.h"
#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

namespace {

class PaintedBoardItemsTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The handler captures this, so TearDown has to remove it before the fixture goes. The
        // text arrives as a view and is copied into a string, because the tests read it after the
        // call has ended.
        handle = engine::Log::MessageReceived().Add(
            [this](engine::LogLevel level, std::string_view text, const std::exception*) {
                if (level >= engine::LogLevel::Error)
                    errors.emplace_back(text);
            });
    }
    void TearDown() override {
        engine::Log::MessageReceived().Remove(handle);
        PaintedBoardItems::ForgetCachedInstance();
        EngineFixture::TearDown();
    }
    std::vector<std::string> errors;
    engine::EventHandle handle = 0;
};

// The shipped palette names every kind it paints after the kind, and a lookup by kind finds
// an entry of that kind.
TEST_F(PaintedBoardItemsTest, TheShippedPaletteFindsItsKindsByName) {
    PaintedBoardItems::ForgetCachedInstance();
    const PaintedBoardItems& palette = PaintedBoardItems::Instance();
    // Comparing with an empty vector, not calling empty(), makes a failure print the logged
    // messages.
    ASSERT_EQ(errors, std::vector<std::string>{}) << "the palette asset did not load";
    for (BoardItemType kind : {BoardItemType::ClassicDiz, BoardItemType::AirplaneDiz,
                               BoardItemType::NestingDiz, BoardItemType::AnchorDiz}) {
        const DizDescriptor* diz = palette.GetPaintedDiz(kind);
        ASSERT_NE(diz, nullptr);
        EXPECT_EQ(diz->boardItemType, kind);
    }
    const DizDescriptor* red = palette.GetPaintedDiz("RedClassicDiz");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->color, DizColor::Red);
    ASSERT_NE(palette.GetPaintedTile(BoardItemType::BlockTile), nullptr);
    EXPECT_EQ(palette.GetPaintedTile(BoardItemType::BlockTile)->boardItemType,
              BoardItemType::BlockTile);
    ASSERT_NE(palette.GetPaintedSpace(BoardItemType::SoilSpace), nullptr);
    // A lookup that misses logs an error, so an empty list here also shows that the lookups above
    // missed nothing.
    EXPECT_TRUE(errors.empty());
}

TEST_F(PaintedBoardItemsTest, AMissingEntryIsAnErrorNamingIt) {
    PaintedBoardItems palette;
    // Only "davi" is given: a palette without tiles or spaces still loads, and lookups in those
    // lists miss.
    palette.LoadFrom(nlohmann::ordered_json::parse(
        R"({"davi": [{"paintedTypeName": "Red", "boardItemType": "ClassicDiz", "color": "Red"}]})"));
    EXPECT_NE(palette.GetPaintedDiz("Red"), nullptr);
    EXPECT_EQ(palette.GetPaintedDiz("Blue"), nullptr);
    EXPECT_EQ(palette.GetPaintedTile(BoardItemType::IceTile), nullptr);
    EXPECT_EQ(palette.GetPaintedSpace("Moss"), nullptr);
    // The whole list is compared, so the order counts, one miss gives one message, and the
    // successful "Red" lookup gives none.
    EXPECT_EQ(errors, (std::vector<std::string>{"No painted diz found: Blue",
                                                "No painted tile found: IceTile",
                                                "No painted space found: Moss"}));
    // An entry the level form refuses refuses the palette, naming the entry.
    try {
        palette.LoadFrom(nlohmann::ordered_json::parse(R"({"tiles": [{"colour": "Red"}]})"));
        FAIL() << "a misspelt field was accepted";
    } catch (const LevelFormatException& e) {
        EXPECT_NE(e.Field().find("tiles"), std::string::npos) << e.what();
    }
}

}  // namespace
