/*
 * The cases check the animation settings from both sides: the shipped asset has to agree with the
 * constants the visuals use, and a faulty document has to be refused as a whole. The first test
 * goes through the shared instance, the second feeds small JSON documents straight into LoadFrom
 * on a config of its own. The shared instance is cached, so the test that uses it drops the cache
 * before and after.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "board/level/LevelFormatException.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/BoardItemVisualAnimationsConfig.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using Json = nlohmann::ordered_json;

class BoardItemVisualAnimationsConfigTest : public solvane::testing::EngineFixture {};

// The shipped asset reads cleanly and tunes the moves as the visuals play them.
TEST_F(BoardItemVisualAnimationsConfigTest, TheShippedAssetMatchesTheMovesTheVisualsPlay) {
    solvane::testing::ScopedResourceRoots roots;
    // The cache goes first, so that Instance cannot hand back settings that an earlier test left
    // there. The roots above must already be in place by then.
    BoardItemVisualAnimationsConfig::ForgetCachedInstance();
    const auto& config = BoardItemVisualAnimationsConfig::Instance();
    const auto& move = config.moveAnimationProperties;
    EXPECT_FLOAT_EQ(move.stepDuration, BoardItemVisual::_ORIGINAL_MOVE_DURATION);
    EXPECT_FLOAT_EQ(move.bounceDownDuration, BoardItemVisual::BOUNCE_DOWN_DURATION);
    EXPECT_FLOAT_EQ(move.bounceUpDuration, BoardItemVisual::BOUNCE_UP_DURATION);
    EXPECT_FLOAT_EQ(move.bounceWorldTileSizeRatio, BoardItemVisual::BOUNCE_DEPTH);
    EXPECT_EQ(move.bounceUpEase, engine::EaseType::BackOut);
    EXPECT_EQ(move.bounceDownEase, engine::EaseType::SineOut);
    EXPECT_GT(config.hintAnimationProperties.wiggleProps.shakesCount, 0);
    BoardItemVisualAnimationsConfig::ForgetCachedInstance();
}

TEST_F(BoardItemVisualAnimationsConfigTest, ABrokenAssetNamesItsFieldAndChangesNothing) {
    struct Case {
        const char* name;
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {"a duration that is text", R"({"moveAnimationProperties": {"stepDuration": "fast"}})",
         "stepDuration"},
        {"a negative duration", R"({"moveAnimationProperties": {"bounceUpDuration": -1}})",
         "bounceUpDuration"},
        {"an ease that does not exist", R"({"moveAnimationProperties": {"moveEase": 99}})",
         "moveEase"},
        {"a misspelt member", R"({"hintAnimationProperties": {"wiggle": {}}})", "wiggle"},
        {"a negative shake count",
         R"({"hintAnimationProperties": {"bumpProps": {"shakesCount": -2}}})", "shakesCount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardItemVisualAnimationsConfig config;
        // A valid member before the broken one must not be taken either.
        Json json = Json::parse(c.json);
        // Indexing creates the moveAnimationProperties object where a case has none, as in the two
        // hint cases, so each document carries one good value beside its bad one.
        json["moveAnimationProperties"]["bounceDownDuration"] = 9.0;
        try {
            config.LoadFrom(json);
            // Reached only when LoadFrom returns normally. It records a failure without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const LevelFormatException& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
        // The expected value comes from a freshly built config, so the check follows the default
        // if that changes. A 9.0 here would mean the document was applied in part.
        EXPECT_FLOAT_EQ(
            config.moveAnimationProperties.bounceDownDuration,
            BoardItemVisualAnimationsConfig().moveAnimationProperties.bounceDownDuration);
    }
}

}  // namespace
