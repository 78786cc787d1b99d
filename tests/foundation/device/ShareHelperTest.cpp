/*
 * Checks sharing of screenshots, images, text and text files. A screenshot share spans frames:
 * ShareHelper deletes the old file and asks for a capture, the render system registered in SetUp
 * has the pending request written through CapturingRenderer, and the routine then shares the
 * picture and runs the callback. The other shares finish within the call. Tests step the frames by
 * hand and count calls and completions.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/render/IRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "foundation/device/ShareHelper.h"
#include "tests/foundation/device/DeviceFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using Strings = std::vector<std::string>;

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Stands in for the backend's screenshots: writes a marker file, or nothing
// when told to fail.
class CapturingRenderer final : public engine::IRenderer {
public:
    int Width() const override { return 4; }
    int Height() const override { return 4; }
    void BeginFrame() override {}
    void Clear(const engine::Color&) override {}
    void Draw(const engine::DrawBatch&) override {}
    void BeginMask(engine::SpriteMaskInteraction) override {}
    void BeginMaskedContent() override {}
    void EndMask() override {}
    void EndFrame() override {}
    std::optional<engine::TextureInfo> Texture(std::string_view) override { return {}; }
    bool SaveScreenshot(const fs::path& path) override {
        // Noted before the check of works, so a failed attempt is listed as well.
        saved.push_back(path);
        if (!works)
            return false;
        std::ofstream(path, std::ios::binary) << "new capture";
        return true;
    }

    bool works = true;
    std::vector<fs::path> saved;
};

class ShareHelperTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        // The render step of the frame, as the platform runs it.
        app->AddFrameSystem(engine::FrameStage::Render,
                            [this] { engine::ScreenCapture::WritePending(renderer); });
    }
    void TearDown() override {
        // No request may reach the next test.
        CapturingRenderer discard;
        // Makes a leftover request fail, so that dropping it writes no file.
        discard.works = false;
        engine::ScreenCapture::WritePending(discard);
        DeviceFixture::TearDown();
    }

    fs::path Screenshot() const { return app->PersistentDataPath() / "screenshot.png"; }

    CapturingRenderer renderer;
    int completions = 0;
    ShareHelper::Callback OnComplete() {
        return [this] { ++completions; };
    }
};

TEST_F(ShareHelperTest, AScreenshotReplacesTheOldOneAndIsSharedOnceWritten) {
    fs::create_directories(app->PersistentDataPath());
    std::ofstream(Screenshot()) << "old capture";

    ShareHelper::ShareScreenshot("Look at my board", "Solvane", "Share with", OnComplete());
    // Deleted within the call, before a frame has run, so a file found at this path later has to
    // be the new capture.
    EXPECT_FALSE(fs::exists(Screenshot())) << "the old picture must go first";
    EXPECT_EQ(device->Count("ShareImage"), 0u);

    StepFrames(3);
    ASSERT_EQ(renderer.saved, std::vector<fs::path>{Screenshot()});
    EXPECT_EQ(ReadFile(Screenshot()), "new capture");
    EXPECT_EQ(device->LastArguments("ShareImage"),
              (Strings{Screenshot().string(), "Solvane", "Look at my board", "Share with"}));
    EXPECT_EQ(completions, 1);
    StepFrames(3);
    EXPECT_EQ(device->Count("ShareImage"), 1u);
    EXPECT_EQ(completions, 1);
}

TEST_F(ShareHelperTest, AnOldScreenshotThatCannotBeDeletedEndsTheShareAtOnce) {
    // Puts a non-empty directory at the screenshot's path, which a plain file removal refuses to
    // delete.
    fs::create_directories(Screenshot() / "in-the-way");
    ShareHelper::ShareScreenshot("text", "subject", "prompt", OnComplete());
    // The callback still runs, and without a frame step. No capture is requested either, as the
    // empty saved list after three frames shows.
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(reporter->handled.size(), 1u);
    EXPECT_EQ(reporter->handled[0].type, "IOException");
    StepFrames(3);
    EXPECT_TRUE(renderer.saved.empty());
    EXPECT_EQ(device->Count("ShareImage"), 0u);
}

TEST_F(ShareHelperTest, ACaptureThatNeverArrivesGivesUpAfterTheTimeout) {
    renderer.works = false;
    ShareHelper::ShareScreenshot("text", "subject", "prompt", OnComplete());
    // Frames are taken as sixtieths of a second. A timeout of 2, for instance, would give 115
    // frames, still inside the limit, and the 10 that follow would reach 125, past 120. The margin
    // of five on either side keeps the exact frame out of the test.
    const int framesBeforeTimeout = static_cast<int>(ShareHelper::SCREENSHOT_TIMEOUT * 60) - 5;
    StepFrames(framesBeforeTimeout);
    EXPECT_EQ(completions, 0);
    StepFrames(10);
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(reporter->handled.size(), 1u);
    EXPECT_NE(reporter->handled[0].message.find("was not written in time"), std::string::npos);
    EXPECT_EQ(device->Count("ShareImage"), 0u);
}

TEST_F(ShareHelperTest, AFailedShareEndsTheRoutineWithoutTheCallback) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Exception,
                                         "Routine: RecordingDevice: ShareImage is not available");
    device->FailOn("ShareImage");
    ShareHelper::ShareScreenshot("text", "subject", "prompt", OnComplete());
    StepFrames(3);
    // A failing operation is still recorded, so the count shows that the share was tried. The
    // exception ends up in the log and the callback is skipped, whereas a failed delete and a
    // timeout do complete.
    EXPECT_EQ(device->Count("ShareImage"), 1u);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(capture->Contains(LogLevel::Exception, "ShareImage is not available"));
}

TEST_F(ShareHelperTest, TextIsSharedAsTheBody) {
    ShareHelper::ShareText("I won!", "Solvane", "Share with");
    ShareHelper::ShareImageAtPathWithText("/tmp/p.png", "prefill", "subject", "dialogue");
    EXPECT_EQ(device->Calls(), (std::vector<engine::RecordingDevice::Call>{
                                   {"ShareText", {"Solvane", "I won!", "Share with"}},
                                   {"ShareImage", {"/tmp/p.png", "subject", "prefill", "dialogue"}},
                               }));
}

TEST_F(ShareHelperTest, TextAsAFileReplacesLogTxtEachTime) {
    const fs::path log = app->TemporaryCachePath() / "log.txt";
    // Longer than the second text: if the file were overwritten without being cut, the tail of
    // this line would remain.
    ShareHelper::ShareTextAsFile("first run, a long line of log text", "Logs", "Send");
    ShareHelper::ShareTextAsFile("second \xC3\xA9", "Logs", "Send");
    EXPECT_EQ(ReadFile(log), "second \xC3\xA9");
    EXPECT_EQ(device->Count("ShareFile"), 2u);
    // The text travels in the file, so the body argument is empty.
    EXPECT_EQ(device->LastArguments("ShareFile"),
              (Strings{log.string(), "text/plain", "Logs", "", "Send"}));
}

TEST_F(ShareHelperTest, AFailedWriteOfTheFileSharesNothing) {
    // A directory in the file's place makes opening it for writing fail. The exception goes
    // straight to the caller, where ShareScreenshot reports a failed delete and completes.
    fs::create_directories(app->TemporaryCachePath() / "log.txt");
    EXPECT_THROW(ShareHelper::ShareTextAsFile("text", "Logs", "Send"), engine::IOException);
    EXPECT_EQ(device->Count("ShareFile"), 0u);
}

}  // namespace
