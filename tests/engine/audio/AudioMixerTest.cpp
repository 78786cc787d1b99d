/*
 * Checks how a mixer is built from JSON, how its group volumes combine, and how it drives a bound
 * output. Most tests parse text held in memory under a fixed asset name, so messages can be
 * compared with a known name; the fixture tests at the end go through Load and files under a
 * resource root. Rejected assets sit in a table run by one loop, so covering another rule takes
 * one more row. The volume tests share a five-group tree, and their expected products come from
 * its numbers.
 */
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudio.h"
#include "tests/engine/audio/AudioTestFiles.h"

namespace {

using engine::AudioMixer;
using engine::ResourceException;
using Json = nlohmann::ordered_json;

// Text passed in must be well-formed JSON: a syntax error raises the JSON library's own exception
// before FromJson is reached, and the table test below would not catch it. Malformed files are
// tested through Load instead.
AudioMixer Parse(const std::string& text) {
    return AudioMixer::FromJson(Json::parse(text), "Audio/TestMixer");
}

// Parents stand before their children, as the loader demands. MusicMap leaves out its volume to
// show the default of 1. The products up to the root are Master 0.5, Music 0.5 * 0.8 = 0.4,
// MusicMap 0.4, MusicGame 0.4 * 0.25 = 0.1 and SFX 0.5.
constexpr const char* TREE = R"({"groups": [
    {"name": "Master", "volume": 0.5},
    {"name": "Music", "parent": "Master", "volume": 0.8},
    {"name": "MusicMap", "parent": "Music"},
    {"name": "MusicGame", "parent": "Music", "volume": 0.25},
    {"name": "SFX", "parent": "Master", "volume": 1}
]})";

struct BrokenMixer {
    // Names the row in a failure, as the rows share one test.
    const char* what;
    const char* json;
    // Every message names the asset and this field, and says this.
    const char* field;
    // Matched as a substring, so a row pins the telling words and leaves the rest of the message
    // free to change.
    const char* problem;
};

// Group indices count from 0 in file order: in the duplicate row the second SFX is groups[2], and
// the message points back to groups[1]. A fault of the document as a whole is reported under the
// field '(asset)'.
const BrokenMixer BROKEN[] = {
    {"not an object", R"([1, 2])", "(asset)", "must be a JSON object"},
    {"no groups", R"({})", "groups", "missing"},
    {"groups not a list", R"({"groups": {"name": "Master"}})", "groups", "must be an array"},
    {"no group at all", R"({"groups": []})", "groups", "at least the root"},
    {"misspelt top field", R"({"groups": [{"name": "Master"}], "grups": []})", "grups",
     "unknown field"},
    {"group not an object", R"({"groups": ["Master"]})", "groups[0]", "must be an object"},
    {"misspelt group field", R"({"groups": [{"name": "Master", "volum": 1}]})", "groups[0].volum",
     "unknown field"},
    {"nameless group", R"({"groups": [{"volume": 1}]})", "groups[0].name", "missing"},
    {"name not text", R"({"groups": [{"name": 3}]})", "groups[0].name", "must be a string"},
    {"empty name", R"({"groups": [{"name": ""}]})", "groups[0].name", "must not be empty"},
    {"name with a slash", R"({"groups": [{"name": "Master/SFX"}]})", "groups[0].name",
     "must not contain '/'"},
    {"duplicate name",
     R"({"groups": [{"name": "Master"}, {"name": "SFX", "parent": "Master"},
                    {"name": "SFX", "parent": "Master"}]})",
     "groups[2].name", "'SFX' is already the name of groups[1]"},
    {"root with a parent", R"({"groups": [{"name": "Master", "parent": "Master"}]})",
     "groups[0].parent", "the first group is the root"},
    {"second root", R"({"groups": [{"name": "Master"}, {"name": "SFX"}]})", "groups[1].parent",
     "missing"},
    {"unknown parent", R"({"groups": [{"name": "Master"}, {"name": "SFX", "parent": "Mastr"}]})",
     "groups[1].parent", "no group 'Mastr'"},
    {"parent declared later",
     R"({"groups": [{"name": "Master"}, {"name": "Map", "parent": "Music"},
                    {"name": "Music", "parent": "Master"}]})",
     "groups[1].parent", "no group 'Music' is declared before"},
    {"parent not text", R"({"groups": [{"name": "Master"}, {"name": "SFX", "parent": 0}]})",
     "groups[1].parent", "must be a string"},
    {"volume not a number", R"({"groups": [{"name": "Master", "volume": "loud"}]})",
     "groups[0].volume", "must be a number"},
    {"volume above one", R"({"groups": [{"name": "Master", "volume": 1.5}]})", "groups[0].volume",
     "between 0 and 1, not 1.5"},
    {"negative volume", R"({"groups": [{"name": "Master", "volume": -0.1}]})", "groups[0].volume",
     "between 0 and 1"},
};

TEST(AudioMixerTest, BrokenAssetsNameTheAssetAndTheField) {
    for (const BrokenMixer& broken : BROKEN) {
        SCOPED_TRACE(broken.what);
        try {
            Parse(broken.json);
            // A non-fatal failure, so one wrongly accepted row does not keep the later rows from
            // running.
            ADD_FAILURE() << "accepted";
        } catch (const ResourceException& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("'Audio/TestMixer'"), std::string::npos) << message;
            // The separators on both sides make the match exact: a message about groups[0].name
            // does not pass for a row that expects groups[0].
            EXPECT_NE(message.find(std::string(": ") + broken.field + ": "), std::string::npos)
                << message;
            EXPECT_NE(message.find(broken.problem), std::string::npos) << message;
        }
    }
}

TEST(AudioMixerTest, GroupsFormATreeWithPathsAndDefaultVolumes) {
    const AudioMixer mixer = Parse(TREE);
    ASSERT_EQ(mixer.Groups().size(), 5u);
    EXPECT_EQ(mixer.Root().name, "Master");
    // The path joins the names from the root down with slashes, which is why a name may not
    // contain one.
    EXPECT_EQ(mixer.FindGroup("MusicMap")->path, "Master/Music/MusicMap");
    EXPECT_EQ(mixer.FindGroup("MusicMap")->parent, "Music");
    EXPECT_FLOAT_EQ(mixer.Volume("MusicMap"), 1.0f);
    // Looking up an unknown group gives null, while setting or multiplying volumes for one throws.
    EXPECT_EQ(mixer.FindGroup("Missing"), nullptr);
}

TEST(AudioMixerTest, EffectiveVolumeMultipliesEveryGroupUpToTheRoot) {
    AudioMixer mixer = Parse(TREE);
    EXPECT_FLOAT_EQ(mixer.EffectiveVolume("Master"), 0.5f);
    EXPECT_FLOAT_EQ(mixer.EffectiveVolume("MusicMap"), 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(mixer.EffectiveVolume("MusicGame"), 0.5f * 0.8f * 0.25f);
    // A change in the middle of the tree must show in the groups below it: MusicGame becomes 0.5 *
    // 0.5 * 0.25 = 0.0625.
    mixer.SetVolume("Music", 0.5f);
    EXPECT_FLOAT_EQ(mixer.EffectiveVolume("MusicGame"), 0.5f * 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(mixer.EffectiveVolume("SFX"), 0.5f);
    // At run time a volume out of range is clamped, 7 to 1, whereas the same value in an asset is
    // refused.
    mixer.SetVolume("SFX", 7.0f);
    EXPECT_FLOAT_EQ(mixer.Volume("SFX"), 1.0f);
    EXPECT_THROW(mixer.SetVolume("Voices", 1.0f), engine::ArgumentException);
    EXPECT_THROW(mixer.EffectiveVolume("Voices"), engine::ArgumentException);
}

TEST(AudioMixerTest, MatchingGroupsAreFoundByNameOrPathTail) {
    const AudioMixer mixer = Parse(TREE);
    // Joins the matches with commas in the order returned, so one string comparison checks how
    // many groups matched as well as which.
    auto names = [&](const char* subPath) {
        std::string joined;
        for (const auto* group : mixer.FindMatchingGroups(subPath))
            joined += (joined.empty() ? "" : ",") + group->name;
        return joined;
    };
    EXPECT_EQ(names("MusicMap"), "MusicMap");
    EXPECT_EQ(names("Music/MusicGame"), "MusicGame");
    // The match must end at the group itself: MusicMap has the path Master/Music/MusicMap, which
    // contains this text but does not end with it.
    EXPECT_EQ(names("Master/Music"), "Music");
    EXPECT_EQ(names("Master"), "Master");
    // A part of a name is no match: "Map" is not "MusicMap".
    EXPECT_EQ(names("Map"), "");
    // An empty path matches nothing, although it is formally the tail of any string.
    EXPECT_EQ(names(""), "");
}

TEST(AudioMixerTest, ABoundOutputFollowsEveryVolumeChange) {
    AudioMixer mixer = Parse(TREE);
    // The clock stands still at zero, since only volumes matter here.
    auto audio = std::make_shared<engine::NullAudio>([] { return 0.0; });
    mixer.Bind(audio);
    // Binding pushes the current volumes at once, with no change needed first. The output receives
    // the finished products, here 0.1 for MusicGame.
    EXPECT_FLOAT_EQ(audio->GroupVolume("MusicGame"), 0.5f * 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(audio->GroupVolume("SFX"), 0.5f);
    // A change at the root has to be sent on for its descendants too: MusicGame goes to 1 * 0.8 *
    // 0.25 = 0.2.
    mixer.SetVolume("Master", 1.0f);
    EXPECT_FLOAT_EQ(audio->GroupVolume("MusicGame"), 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(audio->GroupVolume("SFX"), 1.0f);
    // The mixer does not keep its output alive.
    audio.reset();
    EXPECT_NO_THROW(mixer.SetVolume("Master", 0.3f));
}

class AudioMixerAssetTest : public engine::testing::AudioFixture {};

TEST_F(AudioMixerAssetTest, LoadsByResourcePathAndReportsBrokenFiles) {
    std::ofstream(root / "Mixer.json") << TREE;
    // Resource paths leave out the .json extension, and Source gives back the path as it was asked
    // for.
    EXPECT_FLOAT_EQ(AudioMixer::Load("Mixer")->EffectiveVolume("SFX"), 0.5f);
    EXPECT_EQ(AudioMixer::Load("Mixer")->Source(), "Mixer");

    // The second group has no parent, the same fault as the table's second root, this time
    // reported under the loaded path.
    std::ofstream(root / "Broken.json") << R"({"groups": [{"name": "Master"}, {"name": "X"}]})";
    try {
        AudioMixer::Load("Broken");
        ADD_FAILURE() << "accepted";
    } catch (const ResourceException& error) {
        EXPECT_NE(std::string(error.what()).find("'Broken': groups[1].parent"), std::string::npos)
            << error.what();
    }
    std::ofstream(root / "NotJson.json") << "{ groups";
    EXPECT_THROW(AudioMixer::Load("NotJson"), ResourceException);
    EXPECT_THROW(AudioMixer::Load("Missing"), ResourceException);
}

TEST_F(AudioMixerAssetTest, TheShippedMixerHasTheGroupsTheGameRoutesTo) {
    // Replaces the fixture's empty folder for this test; TearDown puts the earlier roots back.
    engine::Resources::SetRoots({engine::testing::ShippedResources()});
    const auto mixer = AudioMixer::Load("AudioMixer");
    for (const char* group : {"MusicMap", "MusicGame", "SFX"}) {
        EXPECT_FALSE(mixer->FindMatchingGroups(group).empty()) << group;
        // Volumes multiply, so a zero on the group or on any parent above it would fail here.
        EXPECT_GT(mixer->EffectiveVolume(group), 0.0f) << group;
    }
}

}  // namespace
