#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "board/level/LevelFormatException.h"
#include "board/level/LevelLoader.h"
#include "board/level/LevelValidator.h"
#include "tests/support/BoardFixture.h"

namespace {

const std::string FILE_NAME = "Levels/lives.json";

struct LivesCase {
    const char* kind;
    bool isDiz;  // else a tile on an empty cell
};
constexpr LivesCase KINDS_WITH_LIVES[] = {
    {"NestingDiz", true}, {"IceTile", false}, {"BlockTile", false}, {"ChainTile", false}};

// A 2 x 2 level whose first cell holds `kind` with `health` lives.
std::string LevelText(const LivesCase& c, int health) {
    const std::string item = R"({"boardItemType": ")" + std::string(c.kind) + R"(", "health": )" +
                             std::to_string(health) + "}";
    const std::string classic =
        R"({"space": "EmptyBoardSpace", "diz": {"boardItemType": "ClassicDiz", "color": "Random"}})";
    const std::string first = c.isDiz ? R"({"space": "EmptyBoardSpace", "diz": )" + item + "}"
                                      : R"({"space": "EmptyBoardSpace", "tile": )" + item + "}";
    return R"({"moves": 5, "goals": [{"amount": 1, "goalVariantType": "ByColor", "dizColor": "Red"}],
               "width": 2, "height": 2, "colorSpawnOption": "StandardColors_5",
               "boardCells": [)" +
           first + "," + classic + "," + classic + "," + classic + "]}";
}

// Lives beyond what an item's visual has sprites for were once accepted here and
// then threw when the board was built; they are refused with the level.
TEST(LevelLivesTest, MoreLivesThanAnItemShowsAreRefusedWhenTheLevelLoads) {
    for (const LivesCase& c : KINDS_WITH_LIVES) {
        SCOPED_TRACE(c.kind);
        EXPECT_NO_THROW(LevelLoader::ParseText(LevelText(c, LevelValidator::MAX_LIVES), FILE_NAME));
        try {
            LevelLoader::ParseText(LevelText(c, LevelValidator::MAX_LIVES + 1), FILE_NAME);
            ADD_FAILURE() << "loaded";
        } catch (const LevelFormatException& error) {
            EXPECT_EQ(error.Field(), std::string("boardCells[0] (column 0, row 0).") +
                                         (c.isDiz ? "diz" : "tile") + ".health");
            EXPECT_NE(error.Reason().find("at most 3 lives"), std::string::npos) << error.what();
        }
    }
}

class LevelLivesBoardTest : public solvane::testing::BoardFixture {};

// The limit stands for the visuals as they are: every kind builds, visuals and
// all, with as many lives as a level may give it.
TEST_F(LevelLivesBoardTest, EveryKindBuildsWithTheMostLivesALevelMayGive) {
    for (const LivesCase& c : KINDS_WITH_LIVES) {
        SCOPED_TRACE(c.kind);
        const auto level = std::make_shared<const LevelData>(
            LevelLoader::ParseText(LevelText(c, LevelValidator::MAX_LIVES), FILE_NAME));
        director->InitializeWithGameInfo(GameInfo("lives", level, 1, 1));
        GameBoard* built = nullptr;
        EXPECT_NO_THROW(built = solvane::testing::AsciiBoard::Build(*level, director.get()));
        EXPECT_NE(built, nullptr);
        if (built)
            engine::Object::Destroy(built->GetGameObject());
    }
}

}  // namespace
