/*
 * Tests the table that gives the diz colours for a spawn option. Local objects show the built-in
 * sets, the effect of loading JSON and the exception for a bad list. The asset tests go through
 * the static lookup instead, with a file in a temporary resource root, and there a refused asset
 * is logged and the built-in sets are used. An option that an accepted asset leaves out is a
 * different matter: it has no fallback and throws.
 */
#include "board/level/SpawnOptionsConfig.h"

#include <gtest/gtest.h>

#include "TempResourceRoot.h"
#include "board/level/LevelFormatException.h"
#include "engine/core/Log.h"
#include "tests/support/ExpectLog.h"

using C = DizColor;
using Json = nlohmann::ordered_json;

namespace {

// Builds an expected set. The vectors are compared element by element, so the colours must be
// given in the order the table holds them.
std::vector<DizDescriptor> Classic(std::initializer_list<C> colors) {
    std::vector<DizDescriptor> davi;
    for (C color : colors)
        davi.emplace_back(BoardItemType::ClassicDiz, color);
    return davi;
}

TEST(SpawnOptionsConfigTest, StandardSets) {
    const SpawnOptionsConfig config;
    EXPECT_EQ(*config.Find(SpawnOption::StandardColors_4),
              Classic({C::Red, C::Green, C::Blue, C::Yellow}));
    EXPECT_EQ(*config.Find(SpawnOption::StandardColors_5),
              Classic({C::Red, C::Green, C::Blue, C::Yellow, C::Purple}));
    EXPECT_EQ(*config.Find(SpawnOption::StandardColors_6),
              Classic({C::Red, C::Green, C::Blue, C::Yellow, C::Purple, C::Cyan}));
}

TEST(SpawnOptionsConfigTest, AssetReplacesTheSets) {
    SpawnOptionsConfig config;
    // A colour may be given by name or by number, and 4 reads as Red. Loading replaces the whole
    // table, so an option the asset does not list is gone and Find returns null for it.
    config.LoadFrom(Json::parse(
        R"({ "spawnOptions": [ { "option": "StandardColors_4", "colors": ["Cyan", 4] } ] })"));
    EXPECT_EQ(*config.Find(SpawnOption::StandardColors_4), Classic({C::Cyan, C::Red}));
    EXPECT_EQ(config.Find(SpawnOption::StandardColors_5), nullptr);
}

TEST(SpawnOptionsConfigTest, BadListsAreRefused) {
    struct Case {
        const char* json;
        const char* field;
        const char* reason;
    };
    // Fields are paths with indexes from zero, so the second "Red" is at colors[1]. A fault at the
    // top of the document has an empty path. Options are compared after parsing: 0 and
    // "StandardColors_4" mean the same one, and the second is refused as a repeat.
    const Case cases[] = {
        {R"({ "spawnOptions": [ { "option": 0, "colors": [] } ] })", "spawnOptions[0].colors",
         "an empty colour list"},
        {R"({ "spawnOptions": [ { "option": 0, "colors": ["Red", "Red"] } ] })",
         "spawnOptions[0].colors[1]", "repeats a colour"},
        {R"({ "spawnOptions": [ { "option": 0, "colors": ["Random"] } ] })",
         "spawnOptions[0].colors[0]", "must be one of Red"},
        {R"({ "spawnOptions": [ { "option": 0, "colors": ["NORMAL_COLORS"] } ] })",
         "spawnOptions[0].colors[0]", "must be one of Red"},
        {R"({ "spawnOptions": [ { "option": 0, "colors": ["Red"] },
                                { "option": "StandardColors_4", "colors": ["Blue"] } ] })",
         "spawnOptions[1].option", "repeats an option"},
        {R"({ "spawnOptions": [ { "option": 5, "colors": ["Red"] } ] })", "spawnOptions[0].option",
         "5 is not one of"},
        {R"({ "options": [] })", "", "unknown field 'options'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A fresh table for each case keeps the check on the standard sets independent of the
        // cases before it.
        SpawnOptionsConfig config;
        try {
            config.LoadFrom(Json::parse(c.json));
            // ADD_FAILURE records the failure without leaving the function, so the remaining cases
            // still run.
            ADD_FAILURE() << "loaded";
        } catch (const LevelFormatException& error) {
            EXPECT_EQ(error.File(), "ScriptableObjectSingletons/SpawnOptionsConfig.json");
            EXPECT_EQ(error.Field(), c.field);
            EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.what();
        }
        // A refused asset leaves the standard sets in place.
        EXPECT_EQ(config.Find(SpawnOption::StandardColors_6)->size(), 6u);
    }
}

class SpawnOptionsAssetTest : public ::testing::Test {
protected:
    // Dropped beforehand so that the lookup reads this test's file, and afterwards because the
    // instance would otherwise keep values from a temporary root that is about to be deleted.
    void SetUp() override { SpawnOptionsConfig::ForgetCachedInstance(); }
    void TearDown() override { SpawnOptionsConfig::ForgetCachedInstance(); }
    solvane::testing::TempResourceRoot root;
};

TEST_F(SpawnOptionsAssetTest, OptionMissingFromTheAssetIsAnError) {
    root.Write("ScriptableObjectSingletons/SpawnOptionsConfig.json",
               R"({ "spawnOptions": [ { "option": "StandardColors_4", "colors": ["Red"] } ] })");
    EXPECT_EQ(SpawnOptionsConfig::GetDizDescriptorsToSpawn(SpawnOption::StandardColors_4),
              Classic({C::Red}));
    try {
        // The asset was accepted, so its single option is the whole table. The lookup throws here
        // and does not fall back to the built-in six colours.
        SpawnOptionsConfig::GetDizDescriptorsToSpawn(SpawnOption::StandardColors_6);
        ADD_FAILURE() << "found";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "StandardColors_6 SpawnOption was not configured correctly.");
    }
}

TEST_F(SpawnOptionsAssetTest, RefusedAssetIsLoggedAndTheStandardSetsStand) {
    solvane::testing::ExpectLog expected(
        engine::LogLevel::Exception,
        "Configuration asset 'ScriptableObjectSingletons/SpawnOptionsConfig'");
    // The file must be written before the first lookup, since that is when the asset is read and
    // the outcome cached.
    root.Write("ScriptableObjectSingletons/SpawnOptionsConfig.json",
               R"({ "spawnOptions": [ { "option": "StandardColors_5", "colors": [] } ] })");
    engine::ScopedLogCapture capture;
    // Five is the size of the built-in set, as the asset's own list for this option is empty.
    EXPECT_EQ(SpawnOptionsConfig::GetDizDescriptorsToSpawn(SpawnOption::StandardColors_5).size(),
              5u);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "an empty colour list"));
}

}  // namespace
