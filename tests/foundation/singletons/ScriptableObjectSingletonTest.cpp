/*
 * Checks how a configuration singleton gets its one instance: from a JSON asset under a resource
 * root, or from default values when the asset is missing or unreadable. Two config types cover the
 * two ways of reading, a member function that writes onto a default-built object and a static
 * function that returns a whole one. Instances are cached per type, so the fixture points the
 * resource roots at its own folder and drops both caches before and after each test. The tests
 * mostly write the asset text first, then request the instance and look at its fields and at the
 * captured log.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace AssetTests {

using engine::LogLevel;
using engine::Resources;

// Reads onto its defaults.
class TuningConfig : public ScriptableObjectSingleton<TuningConfig> {
public:
    int speed = 3;
    std::string label = "default";
    int creates = 0;

    // Each key falls back to the value its field already holds, so {"speed": 9} gives speed 9 and
    // leaves label at "default". A key of the wrong type, such as "fast" for speed, makes value()
    // throw, and so does a document that is not an object, such as [1, 2].
    void LoadFrom(const nlohmann::ordered_json& json) {
        speed = json.value("speed", speed);
        label = json.value("label", label);
    }

protected:
    // Counts how often a default was made: 1 after falling back, 0 when the values came from an
    // asset.
    void OnCreate() override { ++creates; }
};

// Made whole by a static reader, under a name of its own.
class ShapeTable : public ScriptableObjectSingleton<ShapeTable> {
public:
    // Replaces the class name in the asset path, so the file is PaintedShapes.json and not
    // ShapeTable.json.
    static constexpr const char* FILE_NAME = "PaintedShapes";
    std::vector<int> sizes;

    static ShapeTable FromJson(const nlohmann::ordered_json& json) {
        ShapeTable table;
        // at() throws when the key is missing and get() throws when the value is no array, so a
        // half-filled table is not returned.
        table.sizes = json.at("sizes").get<std::vector<int>>();
        return table;
    }
};

class ScriptableObjectSingletonTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _previousRoots = Resources::Roots();
        root = dataDir / "Resources";
        std::filesystem::create_directories(root / "ScriptableObjectSingletons");
        // The old roots were saved above so that TearDown can put them back. With the caches
        // dropped as well, the first request in a test has to look under the new root.
        Resources::SetRoots({root});
        TuningConfig::ForgetCachedInstance();
        ShapeTable::ForgetCachedInstance();
    }
    // The caches are dropped so that an instance made from this test's folder cannot reach the
    // next test.
    void TearDown() override {
        TuningConfig::ForgetCachedInstance();
        ShapeTable::ForgetCachedInstance();
        Resources::SetRoots(_previousRoots);
        EngineFixture::TearDown();
    }
    void WriteAsset(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it closes at the end of this statement and the text is
        // written out before a test requests the instance. Writing the same name again replaces
        // the old text.
        std::ofstream(root / "ScriptableObjectSingletons" / (name + ".json")) << text;
    }

    std::filesystem::path root;
    engine::ScopedLogCapture capture;

private:
    std::vector<std::filesystem::path> _previousRoots;
};

TEST_F(ScriptableObjectSingletonTest, TheAssetIsNamedByTheSimpleClassName) {
    EXPECT_EQ(TuningConfig::FileName(), "TuningConfig");
    EXPECT_EQ(TuningConfig::ResourcePath(), "ScriptableObjectSingletons/TuningConfig");
    EXPECT_EQ(ShapeTable::ResourcePath(), "ScriptableObjectSingletons/PaintedShapes");
}

TEST_F(ScriptableObjectSingletonTest, APresentAssetIsReadOnceAndKept) {
    WriteAsset("TuningConfig", R"({"speed": 9})");
    TuningConfig& config = TuningConfig::Instance();
    EXPECT_EQ(config.speed, 9);
    EXPECT_EQ(config.label, "default");
    EXPECT_EQ(config.creates, 0);

    // The file now says 1, but the cached object is handed out: same address, speed still 9.
    WriteAsset("TuningConfig", R"({"speed": 1})");
    EXPECT_EQ(&TuningConfig::Instance(), &config);
    EXPECT_EQ(TuningConfig::Instance().speed, 9);
    EXPECT_TRUE(capture->lines.empty());
}

TEST_F(ScriptableObjectSingletonTest, AStaticReaderIsUsedToo) {
    WriteAsset("PaintedShapes", R"({"sizes": [3, 4, 5]})");
    EXPECT_EQ(ShapeTable::Instance().sizes, (std::vector<int>{3, 4, 5}));
}

TEST_F(ScriptableObjectSingletonTest, AMissingAssetGivesOneWarningAndOneDefault) {
    TuningConfig& config = TuningConfig::Instance();
    EXPECT_EQ(config.speed, 3);
    EXPECT_EQ(config.creates, 1);
    EXPECT_EQ(capture->Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning,
                                  "No instance of TuningConfig found, using default values"));

    // Not looked for again while the default lives.
    WriteAsset("TuningConfig", R"({"speed": 9})");
    EXPECT_EQ(&TuningConfig::Instance(), &config);
    EXPECT_EQ(config.speed, 3);
    EXPECT_EQ(config.creates, 1);
    EXPECT_EQ(capture->Count(LogLevel::Warning), 1u);
}

TEST_F(ScriptableObjectSingletonTest, AnUnreadableAssetIsAnErrorNamingItAndTheDefaultIsUsed) {
    // Declared before the requests below, which log these lines.
    solvane::testing::ExpectLog expected1(
        engine::LogLevel::Exception,
        "Configuration asset 'ScriptableObjectSingletons/TuningConfig' could");
    solvane::testing::ExpectLog expected2(
        engine::LogLevel::Exception,
        "Configuration asset 'ScriptableObjectSingletons/PaintedShapes' could");
    // Three ways to fail: text that does not parse, a value of the wrong type, and valid JSON that
    // is not an object. Each must end in a default with speed 3 and creates 1.
    const char* broken[] = {"{ not json", R"({"speed": "fast"})", "[1, 2]"};
    for (const char* text : broken) {
        // Without this, the second pass would get the default cached by the first and would not
        // read its own text. Clearing the capture likewise keeps an earlier pass's line from
        // satisfying the check.
        TuningConfig::ForgetCachedInstance();
        capture->Clear();
        WriteAsset("TuningConfig", text);
        TuningConfig& config = TuningConfig::Instance();
        EXPECT_EQ(config.speed, 3) << text;
        EXPECT_EQ(config.creates, 1) << text;
        EXPECT_TRUE(capture->Contains(
            LogLevel::Exception, "Configuration asset 'ScriptableObjectSingletons/TuningConfig'"))
            << text;
    }
    // This parses as JSON, but FromJson throws because 3 is no array, so the default table with no
    // sizes is used.
    WriteAsset("PaintedShapes", R"({"sizes": 3})");
    EXPECT_TRUE(ShapeTable::Instance().sizes.empty());
}

TEST_F(ScriptableObjectSingletonTest, LoadingAsyncReadsInALaterFrameThenCallsBackInOrder) {
    WriteAsset("TuningConfig", R"({"label": "loaded"})");
    std::vector<std::string> calls;
    TuningConfig::LoadInstanceAsync([&] { calls.push_back("first"); });
    TuningConfig::LoadInstanceAsync([&] { calls.push_back("second"); });
    EXPECT_TRUE(calls.empty());

    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // Changing the file after the step shows that the load has already filled the cache:
    // Instance() still gives "loaded".
    WriteAsset("TuningConfig", R"({"label": "changed"})");
    EXPECT_EQ(TuningConfig::Instance().label, "loaded");

    // Already here: the callback runs inside the call.
    TuningConfig::LoadInstanceAsync([&] { calls.push_back("third"); });
    EXPECT_EQ(calls.size(), 3u);
    // The count stays at 3 over later frames, so the third callback was not queued to run a second
    // time.
    StepFrames(3);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(ScriptableObjectSingletonTest, LoadingAsyncWithoutTheAssetCallsBackWithoutADefault) {
    int calls = 0;
    TuningConfig::LoadInstanceAsync([&] { ++calls; });
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(capture->Count(LogLevel::Warning), 0u);

    // A later request still answers (the earlier load has ended).
    TuningConfig::LoadInstanceAsync([&] { ++calls; });
    Step();
    EXPECT_EQ(calls, 2);

    // The two failed loads called back but made no default and logged no warning. Both happen only
    // here, on the first direct request.
    EXPECT_EQ(TuningConfig::Instance().creates, 1);
    EXPECT_EQ(capture->Count(LogLevel::Warning), 1u);
}

}  // namespace AssetTests
