/*
 * Checks path validation, JSON loading and object templates in Resources. The search roots and the
 * templates are reached through static calls and so outlive a single test. For that reason the
 * fixture swaps in a root under its own data directory and puts the old roots back afterwards, and
 * the template test unregisters what it registered.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/ExpectThrows.h"

namespace {

using engine::ArgumentException;
using engine::GameObject;
using engine::ResourceException;
using engine::Resources;
using solvane::testing::ExpectThrows;

class Configured : public engine::Behaviour {
public:
    int value = 0;
    // Starts at -1 so that an Awake that never ran can be told from one that ran too early and saw
    // 0.
    int valueSeenInAwake = -1;

protected:
    void Awake() override { valueSeenInAwake = value; }
};

class ResourcesTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _previousRoots = Resources::Roots();
        root = dataDir / "Resources";
        std::filesystem::create_directories(root / "Data");
        Resources::SetRoots({root});
    }
    void TearDown() override {
        Resources::SetRoots(_previousRoots);
        EngineFixture::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it. Streams do not create folders; "Data" exists because SetUp made it.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(root / path) << text;
    }

    std::filesystem::path root;

private:
    std::vector<std::filesystem::path> _previousRoots;
};

TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootAreRefused) {
    // These cover an empty path, an absolute one, ".." at the front and in the middle, a backslash
    // and a drive letter. "Data/../../x" starts inside the root but climbs one level above it.
    for (const char* path : {"", "/etc/passwd", "../secrets", "Data/../../x", "Data\\x", "C:/x"}) {
        EXPECT_THROW(Resources::ValidatePath(path), ArgumentException) << path;
    }
    // Two dots inside a name, as in "a..b", are not a parent step. The test writes none of these
    // files, so a path can pass without its file being there.
    for (const char* path : {"Data/level", "a..b/c", "Levels/level_001.json"}) {
        EXPECT_NO_THROW(Resources::ValidatePath(path)) << path;
    }
}

TEST_F(ResourcesTest, JsonAssetsLoadWithOrWithoutExtensionAndErrorsNameThePath) {
    Write("Data/good.json", R"({"b": 1, "a": 2})");
    Write("Data/broken.json", R"({"b": )");
    // "b" is written before "a" on purpose: plain nlohmann::json sorts its keys and would give "a"
    // first.
    nlohmann::ordered_json good = Resources::LoadJson("Data/good");
    EXPECT_EQ(good.begin().key(), "b") << "field order is kept";
    EXPECT_EQ(Resources::LoadJson("Data/good.json")["a"], 2);

    ExpectThrows<ResourceException>([] { Resources::LoadJson("Data/broken"); },
                                    "'Data/broken' is not valid JSON");
    ExpectThrows<ResourceException>([] { Resources::LoadJson("Data/missing"); }, "Data/missing");
    // A missing file gives an empty result here, where LoadJson throws.
    EXPECT_FALSE(Resources::TryLoadJson("Data/missing").has_value());
    // The list comes in name order, not the order of writing, with extensions dropped and the
    // folder kept, so an entry can be passed straight to LoadJson. The broken file is listed too.
    EXPECT_EQ(Resources::List("Data"), (std::vector<std::string>{"Data/broken", "Data/good"}));
}

TEST_F(ResourcesTest, TemplatesAreBuiltBeforeTheyWake) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         "Resources: no template at 'Prefabs/Nothing");
    Resources::RegisterTemplate("Prefabs/Thing", [](GameObject& root) {
        // The value is set after AddComponent returns. An Awake run inside that call would see 0,
        // so seeing 7 below proves that waking waits for the builder to finish.
        root.AddComponent<Configured>()->value = 7;
        GameObject::Create("Child", root.GetTransform());
    });
    GameObject* parent = GameObject::Create("parent");
    GameObject* first = Resources::Instantiate("Prefabs/Thing", parent->GetTransform());
    GameObject* second = Resources::Instantiate("Prefabs/Thing");
    ASSERT_NE(first, nullptr);
    // The object is named after the last part of the template's path, not the whole of it.
    EXPECT_EQ(first->Name(), "Thing");
    EXPECT_EQ(first->GetComponent<Configured>()->valueSeenInAwake, 7);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->GetTransform()->Parent(), parent->GetTransform());
    // The builder runs anew for each call, so the two objects share no component.
    EXPECT_NE(first->GetComponent<Configured>(), second->GetComponent<Configured>());

    engine::ScopedLogCapture capture;
    // An unknown template gives null and a logged error, not an exception, so callers have to
    // check the result.
    EXPECT_EQ(Resources::Instantiate("Prefabs/Nothing"), nullptr);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "Prefabs/Nothing"));
    Resources::UnregisterTemplate("Prefabs/Thing");
}

}  // namespace
