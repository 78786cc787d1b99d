/*
 * Tests the developer-build surfacer that turns handled exceptions and engine error lines into
 * device alerts, along with its session logger and the userflow facade. The fixture installs a
 * recording device, so an alert is plain data and a test calls its positive, negative or dismissed
 * callback where a player would tap. The share callback records what would be sent and keeps the
 * continuation, which lets a test look at the state between a share and the next alert. The
 * userflow facade holds process-wide state, so its test resets it at both ends.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "analytics/reporting/surfacer/ExceptionSurfacer.h"
#include "analytics/reporting/surfacer/ExceptionSurfacerErrorReporter.h"
#include "analytics/reporting/surfacer/ExceptionSurfacerLogger.h"
#include "analytics/reporting/surfacer/UserflowReporter.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/RecordingDevice.h"
#include "foundation/logging/ErrorReporter.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using KeloUtilities::ExceptionSurfacerErrorReporter;
using KeloUtilities::ExceptionSurfacerLogger;

// Filled by position in the fixture's share callback, so the field order has to match the order
// used there.
struct Shared {
    std::string text, subject, prompt;
};

class ExceptionSurfacerTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A skip here keeps the test body from running, but GoogleTest still calls TearDown. The
        // base SetUp has already run by then, and resetting the two null pointers does nothing.
        if (!KeloUtilities::ExceptionSurfacer::IsAvailable())
            GTEST_SKIP() << "a release build has no exception surfacer";
        scope = std::make_unique<engine::ScopedDevice>(device);
        surfacer = std::make_unique<ExceptionSurfacerErrorReporter>(
            [this](const std::string& text, const std::string& subject, const std::string& prompt,
                   std::function<void()> then) {
                shared.push_back({text, subject, prompt});
                // The continuation is kept, not run, so the surfacer stays in the middle of a
                // share until a test calls afterShare itself.
                afterShare = std::move(then);
            });
    }
    void TearDown() override {
        // Reverse of the order in SetUp: the surfacer goes while the recording device is still
        // installed, and both go before the engine is torn down.
        surfacer.reset();
        scope.reset();
        EngineFixture::TearDown();
    }

    // Answered alerts stay in the device's list, so its size counts the alerts shown so far and
    // back() is the newest.
    std::vector<std::string> AlertMessages() const {
        std::vector<std::string> messages;
        for (const auto& alert : device->Alerts())
            messages.push_back(alert.message);
        return messages;
    }
    // Needs at least one shown alert, since back() on an empty list is undefined.
    const engine::DeviceAlert& LastAlert() const { return device->Alerts().back(); }

    std::shared_ptr<engine::RecordingDevice> device = std::make_shared<engine::RecordingDevice>();
    std::unique_ptr<engine::ScopedDevice> scope;
    std::unique_ptr<ExceptionSurfacerErrorReporter> surfacer;
    std::vector<Shared> shared;
    std::function<void()> afterShare;
};

// Each build checks its own side: a developer build makes the surfacer's
// reporter and logger, a release build refuses both.
TEST(ExceptionSurfacerAvailabilityTest, OnlyDeveloperBuildsMakeTheSurfacer) {
    const auto folder = std::filesystem::temp_directory_path() / "solvane-surfacer-availability";
    // The constructors are wrapped in lambdas so that a throw happens inside the EXPECT macros
    // below.
    const auto makeReporter = [] { ExceptionSurfacerErrorReporter reporter(nullptr); };
    const auto makeLogger = [&folder] { ExceptionSurfacerLogger logger(folder); };
    if (KeloUtilities::ExceptionSurfacer::IsAvailable()) {
        EXPECT_NO_THROW(makeReporter());
        EXPECT_NO_THROW(makeLogger());
    } else {
        EXPECT_THROW(makeReporter(), engine::NotSupportedException);
        EXPECT_THROW(makeLogger(), engine::NotSupportedException);
    }
    // When the logger was refused there may be no folder; remove_all then just returns 0.
    std::filesystem::remove_all(folder);
}

// Logs one engine error line from one fixed place, so its stack is the same
// every time.
void LogTheSameErrorLine() {
    engine::Log::Error("Texture missing");
}

TEST_F(ExceptionSurfacerTest, OneAlertAtATimeEachFingerprintQueuedOnce) {
    const engine::InvalidOperationException failure("no moves");
    // The first call shows its alert at once, the second repeats a fingerprint that is still
    // queued and is dropped, and the third waits its turn. The count of 2 below is therefore the
    // alert on screen plus "other".
    surfacer->LogHandledException(failure);
    surfacer->LogHandledException(failure);
    surfacer->LogHandledException(engine::InvalidOperationException("other"));
    ASSERT_EQ(AlertMessages(),
              std::vector<std::string>{"A handled exception has occured: no moves"});
    const auto& alert = LastAlert();
    EXPECT_EQ(alert.title, "Error Occured");
    EXPECT_EQ(alert.positiveText, "Share");
    EXPECT_EQ(alert.negativeText, "Silence");
    EXPECT_TRUE(alert.isDismissible);
    EXPECT_EQ(surfacer->QueuedCount(), 2u);

    // Dismissing takes the shown entry off the queue and brings up the next. Unlike silencing, it
    // leaves no memory of the fingerprint, so the same failure can alert again once the queue is
    // empty.
    LastAlert().dismissed();
    EXPECT_EQ(AlertMessages().back(), "A handled exception has occured: other");
    LastAlert().dismissed();
    surfacer->LogHandledException(failure);
    EXPECT_EQ(AlertMessages().back(), "A handled exception has occured: no moves")
        << "a dismissed exception is shown again";
}

TEST_F(ExceptionSurfacerTest, SilencedExceptionsAndErrorLinesStaySilent) {
    surfacer->LogHandledException(engine::InvalidOperationException("no moves"));
    LastAlert().negative();
    // A new exception object with the same type and message: silencing follows what the exception
    // says, not which object it is.
    surfacer->LogHandledException(engine::InvalidOperationException("no moves"));
    EXPECT_EQ(device->Alerts().size(), 1u);
    EXPECT_EQ(surfacer->QueuedCount(), 0u);

    {
        solvane::testing::ExpectLog expected(engine::LogLevel::Error, "Texture missing");
        // Both lines come from one place, so their stack texts are equal.
        for (int time = 0; time < 2; ++time) {
            LogTheSameErrorLine();
            // The first pass shows the alert and silences it; the second must add nothing. That
            // leaves two alerts in all, "no moves" and "Texture missing".
            if (time == 0) {
                ASSERT_EQ(AlertMessages().back(),
                          "An unhandled exception has occured: Texture missing");
                LastAlert().negative();
            }
        }
    }
    EXPECT_EQ(device->Alerts().size(), 2u);
    // A different exception of the same type is its own alert.
    surfacer->LogHandledException(engine::InvalidOperationException("other"));
    EXPECT_EQ(device->Alerts().size(), 3u);
}

TEST_F(ExceptionSurfacerTest, ShareSendsTheBlockWithTheSessionLogThenTheNextAlert) {
    auto logger = std::make_shared<ExceptionSurfacerLogger>(dataDir / "logs");
    const auto previous = engine::Log::Sink();
    // The logger becomes the engine's sink so that the information line below lands in the session
    // log which the share text carries.
    engine::Log::SetSink(logger);
    engine::Log::Info("Level 3 started");
    surfacer->LogHandledException(engine::InvalidOperationException("no moves"));
    surfacer->LogHandledException(engine::InvalidOperationException("second"));
    LastAlert().positive();
    // Restored before the first ASSERT, because a failing ASSERT returns from the test and would
    // leave this logger installed for later tests.
    engine::Log::SetSink(previous);

    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].subject, "A handled exception has occured: no moves");
    EXPECT_EQ(shared[0].prompt, "Error Occured");
    const std::string block =
        "~~~~~ Exception ~~~~~\nMessage: no moves\nStack Trace: InvalidOperationException: no "
        "moves\n~~~~~~~~~~~~~~~~~~\n";
    // Only the start is compared, as the session log follows the block. substr shortens itself to
    // what is there, so a text that is too short fails the comparison and does not throw.
    EXPECT_EQ(shared[0].text.substr(0, block.size()), block);
    EXPECT_NE(shared[0].text.find("Kelo Log - "), std::string::npos);
    EXPECT_NE(shared[0].text.find("Info: Level 3 started"), std::string::npos);
    EXPECT_EQ(device->Alerts().size(), 1u) << "the next alert waits for the share";
    // Runs the kept continuation, as if the player had finished sharing; only now may the second
    // alert appear.
    afterShare();
    EXPECT_EQ(AlertMessages().back(), "A handled exception has occured: second");
}

TEST_F(ExceptionSurfacerTest, TheLoggerKeepsThePreviousSessionInOwnerOnlyFiles) {
    const auto folder = dataDir / "logs";
    {
        // The inner scope destroys the first logger before another opens the same folder, which
        // stands for a finished session. Constructing the second logger then turns that session's
        // log into the previous one.
        ExceptionSurfacerLogger first(folder);
        first.Write(engine::LogLevel::Warning, "first run");
    }
    ExceptionSurfacerLogger second(folder);
    second.Write(engine::LogLevel::Info, "second run");
    EXPECT_NE(second.GetPreviousSessionLogString().find("Warning: first run"), std::string::npos);
    const std::string current = second.GetCurrentSessionLogString();
    EXPECT_EQ(current.find("first run"), std::string::npos);
    second.Write(engine::LogLevel::Info, "after a read");
    // Finding both entries, parted by a blank line, shows that the read in between neither emptied
    // the file nor stopped later writes.
    EXPECT_NE(second.GetCurrentSessionLogString().find("second run\n\nInfo: after a read"),
              std::string::npos)
        << "reading reopens the log for appending";
    for (const auto& file : {second.filePath, second.previousFilePath}) {
        SCOPED_TRACE(file.string());
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        // The mask strips the file type bits from st_mode and leaves the permissions: read and
        // write for the owner, nothing for group or others.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

// Writes down each call as a verb and the flow's name, so one comparison checks which calls
// arrived, with what argument and in what order.
class RecordingFlows final : public KeloUtilities::IUserflowReporter {
public:
    void BeginUserflow(const std::string& flow) override { calls.push_back("begin " + flow); }
    void EndUserflow(const std::string& flow) override { calls.push_back("end " + flow); }
    void CancelUserflow(const std::string& flow) override { calls.push_back("cancel " + flow); }
    void FailUserflow(const std::string& flow) override { calls.push_back("fail " + flow); }
    std::vector<std::string> calls;
};

TEST(UserflowReporterTest, TheFirstRealReporterStays) {
    using KeloUtilities::UserflowReporter;
    UserflowReporter::ResetForTesting();
    engine::ScopedLogCapture capture;
    // With no reporter set, the call falls back to an information line in the log. That fallback
    // does not count as a reporter, so the first one set below is still accepted.
    UserflowReporter::BeginUserflow("tutorial");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Info, "[USERFLOW - BEGIN] tutorial"));

    auto first = std::make_shared<RecordingFlows>();
    auto second = std::make_shared<RecordingFlows>();
    UserflowReporter::SetCurrentReporter(first);
    UserflowReporter::SetCurrentReporter(second);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "Error reporter already set"));
    UserflowReporter::EndUserflow("a");
    UserflowReporter::CancelUserflow("b");
    UserflowReporter::FailUserflow("c");
    // "begin tutorial" is absent because it was reported before this reporter was set. The extra
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(first->calls, (std::vector<std::string>{"end a", "cancel b", "fail c"}));
    EXPECT_TRUE(second->calls.empty());
    UserflowReporter::ResetForTesting();
}

}  // namespace
