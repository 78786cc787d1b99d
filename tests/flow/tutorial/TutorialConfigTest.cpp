/*
 * Checks the tutorial's speaker table both as shipped, through the cached instance, and as small
 * JSON literals that FromJson turns into a config of the test's own. The shipped case has to
 * forget the cached instance once the resource roots are in place, so that the table is read under
 * them. Teardown forgets it again, so no later test is served what this one loaded. The literal
 * cases fix which entry a lookup picks and what a malformed table raises.
 */
#include "flow/tutorial/TutorialConfig.h"

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "board/level/LevelFormatException.h"
#include "engine/assets/Resources.h"
#include "engine/core/Exceptions.h"
#include "foundation/text/EnumUtils.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectThrows.h"

namespace {

using Json = nlohmann::ordered_json;
using solvane::testing::ExpectThrows;

class TutorialConfigTest : public solvane::testing::EngineFixture {
protected:
    void TearDown() override {
        TutorialConfig::ForgetCachedInstance();
        EngineFixture::TearDown();
    }
};

// Every emotion a level can name has its own picture, and each picture is a shipped file.
TEST_F(TutorialConfigTest, TheShippedSpeakerHasAPictureOfItsOwnForEachEmotion) {
    solvane::testing::ScopedResourceRoots roots;
    TutorialConfig::ForgetCachedInstance();
    const TutorialConfig& config = TutorialConfig::Instance();
    std::set<std::string> sprites;
    for (const auto& entry : KeloUtilities::EnumNames<SpeakerEmotion>::ENTRIES) {
        SCOPED_TRACE(std::string(entry.name));
        const TutorialSpeakerInfo& info = config.GetSpeakerInfo(entry.value);
        // A lookup without a match returns the first entry, whose emotion differs from the one
        // asked for, so this comparison exposes a missing entry.
        EXPECT_EQ(info.emotion, entry.value) << "not the fallback";
        sprites.insert(info.emotionSprite);
        EXPECT_TRUE(engine::Resources::Exists(info.emotionSprite + ".svg")) << info.emotionSprite;
    }
    // The set drops duplicates, so two emotions sharing a picture would leave it smaller than the
    // enumeration.
    EXPECT_EQ(sprites.size(), KeloUtilities::EnumNames<SpeakerEmotion>::ENTRIES.size());
}

TEST_F(TutorialConfigTest, AnEmotionWithoutAnEntryShowsTheFirstAndAnEmptyTableIsAnError) {
    const TutorialConfig config = TutorialConfig::FromJson(Json::parse(R"({"speakerInfos": [
        {"emotion": "Sad", "emotionSprite": "Sprites/A"},
        {"emotion": "InLove", "emotionSprite": "Sprites/B"},
        {"emotion": "Sad", "emotionSprite": "Sprites/C"}]})"));
    EXPECT_EQ(config.GetSpeakerInfo(SpeakerEmotion::InLove).emotionSprite, "Sprites/B");
    EXPECT_EQ(config.GetSpeakerInfo(SpeakerEmotion::Sad).emotionSprite, "Sprites/A")
        << "the first entry of an emotion";
    // Puzzled has no entry, so the lookup falls back to the head of the table, which is Sad with
    // Sprites/A.
    EXPECT_EQ(config.GetSpeakerInfo(SpeakerEmotion::Puzzled).emotionSprite, "Sprites/A");

    // An empty list still parses. The error comes from the lookup, which has no first entry to
    // fall back on.
    const TutorialConfig empty = TutorialConfig::FromJson(Json::parse(R"({"speakerInfos": []})"));
    ExpectThrows<engine::ArgumentOutOfRangeException>(
        [&] { empty.GetSpeakerInfo(SpeakerEmotion::Neutral); }, "speaker table is empty");
}

TEST_F(TutorialConfigTest, ABrokenAssetNamesItsField) {
    struct Case {
        const char* name;
        const char* json;
        const char* field;
    };
    // Each row expects the error to name the member at fault. An unknown member such as colour is
    // refused rather than ignored, so a misspelling in the asset cannot pass unnoticed.
    const Case cases[] = {
        {"an emotion that does not exist", R"({"speakerInfos": [{"emotion": "Angry",
            "emotionSprite": "Sprites/A"}]})",
         "emotion"},
        {"no sprite", R"({"speakerInfos": [{"emotion": "Sad"}]})", "emotionSprite"},
        {"a sprite that is a number", R"({"speakerInfos": [{"emotion": "Sad",
            "emotionSprite": 3}]})",
         "emotionSprite"},
        {"a misspelt member", R"({"speakerInfos": [{"emotion": "Sad", "emotionSprite": "S",
            "colour": "red"}]})",
         "colour"},
        {"a table that is no list", R"({"speakerInfos": {"emotion": "Sad"}})", "speakerInfos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectThrows<LevelFormatException>([&] { TutorialConfig::FromJson(Json::parse(c.json)); },
                                           c.field);
    }
}

}  // namespace
