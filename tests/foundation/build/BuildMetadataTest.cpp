/*
 * Checks how BuildMetadata reads its facts from a JSON resource, what it returns when the asset is
 * missing or broken, and which facts it keeps once found. The fixture points the global resource
 * roots at a folder of its own, and WriteAsset replaces the asset there. Because BuildMetadata
 * holds static state, tests choose between ResetForTesting, which also drops kept facts, and
 * ForgetAssetForTesting, which makes it read the file again but leaves kept facts alone.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "foundation/build/BuildMetadata.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using engine::LogLevel;
using engine::Resources;

constexpr const char* MISSING = "No BuildMetadataScriptableObject resource asset found";

class BuildMetadataTest : public solvane::testing::EngineFixture {
protected:
    // The base set-up comes first because root lies under dataDir. The old roots are saved before
    // they are replaced, and the reset drops facts kept by an earlier test.
    void SetUp() override {
        EngineFixture::SetUp();
        _previousRoots = Resources::Roots();
        root = dataDir / "Resources";
        std::filesystem::create_directories(root);
        Resources::SetRoots({root});
        BuildMetadata::ResetForTesting();
    }
    // Roots and kept facts are global, so both are put back before the base fixture is torn down;
    // otherwise later tests would see this one's asset.
    void TearDown() override {
        BuildMetadata::ResetForTesting();
        Resources::SetRoots(_previousRoots);
        EngineFixture::TearDown();
    }
    void WriteAsset(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next lookup.
        std::ofstream(root / "BuildMetadata.json", std::ios::trunc) << text;
    }

    std::filesystem::path root;
    engine::ScopedLogCapture capture;

private:
    std::vector<std::filesystem::path> _previousRoots;
};

TEST_F(BuildMetadataTest, TheFactsComeFromTheAssetAtTheResourceRoot) {
    WriteAsset(R"({"internalProductName": "Solvane Beta", "version": "1.4.2",
                   "gitHash": "3fa9c1e", "androidVersionCode": 2100,
                   "iosBuildVersion": "7", "buildTag": "nightly"})");
    EXPECT_EQ(BuildMetadata::InternalProductName(), "Solvane Beta");
    EXPECT_EQ(BuildMetadata::Version(), "1.4.2");
    EXPECT_EQ(BuildMetadata::GitHash(), "3fa9c1e");
    EXPECT_EQ(BuildMetadata::BuildTag(), "nightly");
    EXPECT_EQ(BuildMetadata::VersionCode(), 2100);
    ASSERT_NE(BuildMetadata::BuildMetadataScriptableObject(), nullptr);
    EXPECT_EQ(BuildMetadata::BuildMetadataScriptableObject()->iosBuildVersion, "7");
    EXPECT_EQ(capture->Count(LogLevel::Error), 0u);
}

// Neither the failed lookup nor the empty fallback is kept: Version() is "" at first and "2.0.0"
// once the file exists, with no reset between.
TEST_F(BuildMetadataTest, WithoutTheAssetEveryUseLogsAndGetsTheFallbacks) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         "No BuildMetadataScriptableObject resource asset found");
    EXPECT_EQ(BuildMetadata::VersionCode(), -1);
    EXPECT_EQ(BuildMetadata::InternalProductName(), BuildMetadata::ENGINE_PRODUCT_NAME);
    EXPECT_EQ(BuildMetadata::Version(), "");
    EXPECT_EQ(BuildMetadata::GitHash(), "");
    EXPECT_EQ(BuildMetadata::BuildTag(), "");
    EXPECT_EQ(BuildMetadata::BuildMetadataScriptableObject(), nullptr);
    // Every lookup of the asset but the product name's, which is then kept.
    EXPECT_EQ(capture->Count(LogLevel::Error), 6u);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, MISSING));

    // Found later, the asset is used.
    WriteAsset(R"({"version": "2.0.0"})");
    EXPECT_EQ(BuildMetadata::Version(), "2.0.0");
}

TEST_F(BuildMetadataTest, AnEmptyProductNameFallsBackToTheEngines) {
    WriteAsset(R"({"internalProductName": "", "version": "1.0.0"})");
    EXPECT_EQ(BuildMetadata::InternalProductName(), "Solvane");
}

// Only a positive code is kept. After the file changes to 5, a first answer of 0 or -3 gives way
// to 5, while 2100 stays 2100.
TEST_F(BuildMetadataTest, AVersionCodeOfZeroOrLessIsLookedUpOnEveryUse) {
    struct Case {
        int first;
        int expectedAfterChange;
    };
    for (const Case c : {Case{0, 5}, Case{-3, 5}, Case{2100, 2100}}) {
        SCOPED_TRACE(c.first);
        BuildMetadata::ResetForTesting();
        WriteAsset(R"({"androidVersionCode": )" + std::to_string(c.first) + "}");
        EXPECT_EQ(BuildMetadata::VersionCode(), c.first);
        WriteAsset(R"({"androidVersionCode": 5})");
        // A full reset here would drop the kept 2100 as well, and the last case would read 5.
        BuildMetadata::ForgetAssetForTesting();
        EXPECT_EQ(BuildMetadata::VersionCode(), c.expectedAfterChange);
    }
}

// Each text is kept on its own from its first use: the version was read before the file changed
// and stays, but the hash was not and comes from the new file.
TEST_F(BuildMetadataTest, TextsOnceFoundAreKept) {
    WriteAsset(R"({"version": "1.0.0", "gitHash": "aaaaaaa"})");
    EXPECT_EQ(BuildMetadata::Version(), "1.0.0");
    WriteAsset(R"({"version": "9.9.9", "gitHash": "bbbbbbb"})");
    BuildMetadata::ForgetAssetForTesting();
    EXPECT_EQ(BuildMetadata::Version(), "1.0.0");
    EXPECT_EQ(BuildMetadata::GitHash(), "bbbbbbb");
}

TEST_F(BuildMetadataTest, ABrokenAssetCountsAsMissing) {
    solvane::testing::ExpectLog expected1(
        engine::LogLevel::Exception, "BuildMetadata: Resource 'BuildMetadata' is not valid JSON");
    solvane::testing::ExpectLog expected2(engine::LogLevel::Error,
                                          "No BuildMetadataScriptableObject resource asset found");
    solvane::testing::ExpectLog expected3(
        engine::LogLevel::Exception,
        "BuildMetadata: BuildMetadata: field 'androidVersionCode' has the");
    solvane::testing::ExpectLog expected4(
        engine::LogLevel::Exception,
        "BuildMetadata: BuildMetadata: the asset is not a JSON object");
    for (const char* text : {"{not json", R"({"androidVersionCode": "twelve"})", "[1, 2]"}) {
        SCOPED_TRACE(text);
        BuildMetadata::ResetForTesting();
        // Clears the previous text's messages, so that the counts below belong to this text alone.
        capture->Clear();
        WriteAsset(text);
        EXPECT_EQ(BuildMetadata::VersionCode(), -1);
        EXPECT_EQ(BuildMetadata::Version(), "");
        EXPECT_TRUE(capture->Contains(LogLevel::Error, MISSING));
        // One per call above: a broken asset is not remembered, so each use parses it again.
        EXPECT_EQ(capture->Count(LogLevel::Exception), 2u);
    }
}

#ifdef SOLVANE_GENERATED_RESOURCES_DIR
// Reads the asset made by the build instead of the fixture's folder. The patterns must match the
// whole text: three dotted numbers for the version, and 4 to 40 lowercase hex digits or "unknown"
// for the hash.
TEST_F(BuildMetadataTest, TheBuildWritesTheAssetWithTheProjectsFacts) {
    Resources::SetRoots({SOLVANE_GENERATED_RESOURCES_DIR});
    EXPECT_EQ(BuildMetadata::InternalProductName(), "Solvane");
    EXPECT_TRUE(std::regex_match(BuildMetadata::Version(), std::regex(R"(\d+\.\d+\.\d+)")))
        << BuildMetadata::Version();
    EXPECT_TRUE(std::regex_match(BuildMetadata::GitHash(), std::regex(R"([0-9a-f]{4,40}|unknown)")))
        << BuildMetadata::GitHash();
    EXPECT_FALSE(BuildMetadata::BuildTag().empty());
    EXPECT_GT(BuildMetadata::VersionCode(), 0);
    EXPECT_EQ(capture->Count(LogLevel::Error), 0u);
}
#endif

}  // namespace
