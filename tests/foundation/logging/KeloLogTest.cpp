/*
 * Runs KeloLog against a capturing sink installed in the engine log and checks two things: the
 * text and level of the lines that arrive, and which sink is in place after KeloLog's first use.
 * The fixture installs the sink, then resets KeloLog, so the first KeloLog call in a test body is
 * the one that decides whether the sink stays or is replaced. The release tests reset again with
 * true before that call. Direct engine log calls are mixed in to show that the choice of sink
 * affects them as well.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "foundation/logging/KeloLog.h"
#include "tests/support/ExpectLog.h"

namespace {

using engine::LogLevel;

// Every test starts before KeloLog's first use, with a capturing sink as the
// engine log's sink (these tests are about which sink is in place). The first
// use is undone before the sink goes, so it can put back the sink it found.
class KeloLogTest : public ::testing::Test {
protected:
    // False stands for a developer's build, which keeps the sink it finds; the release tests pass
    // true. By this time the members below are built, so the capturing sink is already in place.
    void SetUp() override { KeloLog::ResetForTesting(false); }
    void TearDown() override { KeloLog::ResetForTesting(); }

    std::vector<engine::CaptureLogSink::Line> Lines() { return capture->lines; }

    // Must be declared before the next member, whose initializer reads it. Members are destroyed
    // in reverse order, so the installed sink is also released first.
    std::shared_ptr<engine::CaptureLogSink> capture = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink installed{capture};
};

TEST_F(KeloLogTest, WritesTagInBracketsThenOneBlankThenTextAtTheOperationsLevel) {
    // The loop's last case really writes at Error level, so that line is announced for the whole
    // test. The warning case needs no such announcement.
    solvane::testing::ExpectLog expected(engine::LogLevel::Error, "[GameDirector] Level Starting");
    struct Case {
        // The lambdas fix both arguments to const char* and capture nothing, which is what lets
        // them convert to this plain function pointer.
        void (*write)(const char*, const char*);
        LogLevel level;
    };
    const Case cases[] = {
        {[](const char* tag, const char* text) { KeloLog::Log(tag, text); }, LogLevel::Info},
        {[](const char* tag, const char* text) { KeloLog::Warning(tag, text); }, LogLevel::Warning},
        {[](const char* tag, const char* text) { KeloLog::Error(tag, text); }, LogLevel::Error},
    };
    for (const Case& c : cases) {
        // Without this the second case would find two lines and fail the size check.
        capture->Clear();
        c.write("GameDirector", "Level Starting");
        ASSERT_EQ(capture->lines.size(), 1u);
        EXPECT_EQ(capture->lines[0].message, "[GameDirector] Level Starting");
        EXPECT_EQ(capture->lines[0].level, c.level);
    }
}

TEST_F(KeloLogTest, TagWithItsOwnBracketsStandsInTwoPairs) {
    // The tag is not inspected for brackets, so "[SINGLETON]" gains a second pair.
    KeloLog::Log("[SINGLETON]", "Duplicate instance");
    ASSERT_EQ(capture->lines.size(), 1u);
    EXPECT_EQ(capture->lines[0].message, "[[SINGLETON]] Duplicate instance");
}

TEST_F(KeloLogTest, NullTagsAndTextsAreWrittenAsEmptyText) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error, "[tag]");
    // A typed null pointer, the nullptr literal and an empty optional are three different argument
    // types, and each must end as empty text. The blank after the bracket is written even when no
    // text follows, hence "[] " and "[tag] ".
    const char* none = nullptr;
    KeloLog::Log(none, none);
    KeloLog::Warning(nullptr, "text");
    KeloLog::Error("tag", std::optional<int>());
    ASSERT_EQ(capture->lines.size(), 3u);
    EXPECT_EQ(capture->lines[0].message, "[] ");
    EXPECT_EQ(capture->lines[1].message, "[] text");
    EXPECT_EQ(capture->lines[2].message, "[tag] ");
}

TEST_F(KeloLogTest, OtherValuesAreWrittenThroughTheirTextForms) {
    KeloLog::Log("Moves", 5);
    // A bool tag is written as "True" with a capital, not as 1 or true.
    KeloLog::Log(true, 2.5);
    KeloLog::Log(std::string("UI"), std::optional<int>(7));
    ASSERT_EQ(capture->lines.size(), 3u);
    EXPECT_EQ(capture->lines[0].message, "[Moves] 5");
    EXPECT_EQ(capture->lines[1].message, "[True] 2.5");
    EXPECT_EQ(capture->lines[2].message, "[UI] 7");
}

TEST_F(KeloLogTest, IgnoredTagsDropEveryLevelAndNoOtherTag) {
    // Tags of mixed types go in with one call, and the int 7 matches the int tag used below.
    // Matching is on the whole tag: "UI " with its trailing blank and "TreeNode", which merely
    // contains "Node", both get through, so two of the seven lines remain.
    KeloLog::AddTagsToIgnore("UI", std::string("Node"), 7);
    KeloLog::Log("UI", "a");
    KeloLog::Warning("UI", "b");
    KeloLog::Error("UI", "c");
    KeloLog::Error("Node", "d");
    KeloLog::Log(7, "e");
    KeloLog::Log("UI ", "kept: the tag differs");
    KeloLog::Warning("TreeNode", "kept");
    ASSERT_EQ(capture->lines.size(), 2u);
    EXPECT_EQ(capture->lines[0].message, "[UI ] kept: the tag differs");
    EXPECT_EQ(capture->lines[1].message, "[TreeNode] kept");
}

TEST_F(KeloLogTest, DevelopersBuildKeepsTheEngineSinkAtFirstUse) {
    // Read before any KeloLog call, because the first use is the moment at which the sink could
    // change.
    const auto before = engine::Log::Sink();
    KeloLog::Log("GameDirector", "Level Starting");
    engine::Log::Warning("direct line");
    EXPECT_EQ(engine::Log::Sink(), before);
    EXPECT_EQ(KeloLog::VireoLogHandler(), before);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "direct line"));
}

TEST_F(KeloLogTest, ReleaseBuildSilencesEveryLineFromTheFirstUseOn) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Exception, "caught by the engine");
    // Overrides the false given in SetUp. It has to come before the first KeloLog call of the
    // test, which acts on it.
    KeloLog::ResetForTesting(true);
    // A direct engine call is not a use of KeloLog, so the capturing sink is still in place and
    // receives this line.
    engine::Log::Info("before first use");

    std::vector<std::string> observed;
    // Added after the line above, which is why "before first use" is absent from the observed
    // list.
    const auto handle = engine::Log::MessageReceived().Add(
        [&](LogLevel, std::string_view message, const std::exception*) {
            observed.emplace_back(message);
        });
    // This first use swaps the sink before its own line is written, so even this line stays out of
    // the capture.
    KeloLog::Log("GameDirector", "Level Starting");
    engine::Log::Warning("written to the engine log directly");
    engine::Log::Exception(std::runtime_error("caught by the engine"));
    // The handler refers to a local vector, so it must be gone before the test returns.
    engine::Log::MessageReceived().Remove(handle);

    // Only the line before the first use reached the output ...
    ASSERT_EQ(capture->lines.size(), 1u);
    EXPECT_EQ(capture->lines[0].message, "before first use");
    EXPECT_NE(std::dynamic_pointer_cast<KeloLog::DefaultLogger>(engine::Log::Sink()), nullptr);
    // ... the replaced sink is still at hand ...
    EXPECT_EQ(KeloLog::VireoLogHandler().get(), &*capture);
    // ... and observers of the log (the crash reporter) still see every line.
    EXPECT_EQ(observed, (std::vector<std::string>{"[GameDirector] Level Starting",
                                                  "written to the engine log directly",
                                                  "caught by the engine"}));
}

// Tests check the lines a release build writes too: a capture records them
// although the sink discards them, and the console stays quiet meanwhile.
TEST_F(KeloLogTest, ACaptureSeesEveryLineOfASilencedReleaseBuild) {
    solvane::testing::ExpectLog failed(LogLevel::Error, "[GameDirector] Level failed");
    KeloLog::ResetForTesting(true);
    {
        engine::ScopedLogCapture seen;
        EXPECT_TRUE(engine::ScopedLogCapture::IsCapturing());
        KeloLog::Error("GameDirector", "Level failed");
        engine::Log::Warning("direct line");
        // The capture works beside the sink and does not replace it: the discarding logger is
        // still the engine's sink while both lines are recorded.
        EXPECT_NE(std::dynamic_pointer_cast<KeloLog::DefaultLogger>(engine::Log::Sink()), nullptr);
        EXPECT_TRUE(seen->Contains(LogLevel::Error, "[GameDirector] Level failed"));
        EXPECT_TRUE(seen->Contains(LogLevel::Warning, "direct line"));
        EXPECT_EQ(seen->lines.size(), 2u);
    }
    EXPECT_FALSE(engine::ScopedLogCapture::IsCapturing());
    // The fixture's sink was replaced at the first use inside the block, so neither line came
    // here.
    EXPECT_TRUE(capture->lines.empty());
}

TEST_F(KeloLogTest, InitInstallsAGivenSinkAndIgnoresNull) {
    auto replacement = std::make_shared<engine::CaptureLogSink>();
    // Called once before the sink is noted, so that the comparison below shows the effect of the
    // null argument alone.
    KeloLog::Init();
    const auto before = engine::Log::Sink();
    KeloLog::Init(nullptr);
    EXPECT_EQ(engine::Log::Sink(), before);

    KeloLog::Init(replacement);
    KeloLog::Log("UI", "to the new sink");
    EXPECT_TRUE(replacement->Contains(LogLevel::Info, "[UI] to the new sink"));
    EXPECT_TRUE(capture->lines.empty());
}

}  // namespace
