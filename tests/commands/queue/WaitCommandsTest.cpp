/*
 * Drives the three waiting commands (by seconds, by frame count, by condition) on a manual clock
 * and checks the exact frame on which each one ends. A test builds a command, subscribes to its
 * events or lets Watch write them to an EventLog, calls Execute, then steps frames by hand. Most
 * of the waits run on the shared CoroutineRunner; a timed wait can also be given a behaviour of
 * its own as host. Tests often drop their own pointer after Execute, so the running wait has to
 * keep the command alive.
 */
#include <cmath>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "commands/core/SerialCommand.h"
#include "commands/queue/WaitCommand.h"
#include "commands/queue/WaitFramesCommand.h"
#include "commands/queue/WaitUntilConditionMetCommand.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/routines/CoroutineRunner.h"
#include "tests/commands/CommandTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/ExpectThrows.h"

namespace kc = KeloDesignPatterns::Command;
using KeloUtilities::CoroutineRunner;
using solvane::testing::EventLog;
using solvane::testing::Watch;

namespace {

using solvane::testing::ExpectThrows;

// An empty behaviour is enough: the wait needs a host whose game object can be destroyed or
// deactivated without touching the shared runner.
class Host : public engine::Behaviour {};

// How a wait's host is treated during the wait.
enum class HostFate { Runner, Own, OwnDestroyedBeforeExecute, OwnDestroyedAt, OwnDeactivatedAt };

// A WaitCommand run on the manual clock: `frames` of `frameSeconds` each at
// `timeScale`; the command should complete during frame `completesOnFrame` (0:
// inside Execute, -1: never within the frames run).
struct WaitCase {
    const char* name;
    float delay;
    // Unscaled length of a frame. The wait advances by this times `timeScale`, so 1/60 s at scale
    // 0.5 counts as 1/120 s.
    double frameSeconds;
    float timeScale;
    HostFate host;
    // Read only for OwnDestroyedAt and OwnDeactivatedAt. Frames are counted from 1, so 0 matches
    // none.
    int fateFrame;
    // Upper limit only, since the loop stops as soon as the command completes.
    int frames;
    int completesOnFrame;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WaitCase. Failures then show the case by name instead of a dump of its bytes.
void PrintTo(const WaitCase& wait, std::ostream* out) {
    *out << wait.name;
}

class WaitCommandTableTest : public solvane::testing::EngineFixture,
                             public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitCommandTableTest, CompletesOnTheExpectedFrame) {
    const WaitCase& wait = GetParam();
    engine::Time::SetTimeScale(wait.timeScale);
    Host* host = nullptr;
    std::shared_ptr<kc::WaitCommand> command;
    if (wait.host == HostFate::Runner) {
        command = std::make_shared<kc::WaitCommand>(wait.delay);
    } else {
        host = engine::GameObject::Create("host")->AddComponent<Host>();
        command = std::make_shared<kc::WaitCommand>(host, wait.delay);
    }
    // The handler copies `frame` at the moment of completion. It is still 0 during Execute, which
    // is how a completion inside Execute is told apart from one on frame 1, and -1 is left
    // standing if the command does not complete.
    int completedOnFrame = -1;
    int frame = 0;
    bool cancelled = false;
    command->CompleteEvent().Add([&](kc::Command&) { completedOnFrame = frame; });
    command->CanceledEvent().Add([&](kc::Command&) { cancelled = true; });
    // The host dies after the constructor has accepted it, because the constructor itself throws
    // for a host that is already gone.
    if (wait.host == HostFate::OwnDestroyedBeforeExecute)
        engine::Object::DestroyImmediate(host->GetGameObject());
    command->Execute();
    // Only the running wait keeps the command alive from here.
    command.reset();
    // The fate is applied before the step of the same number, so a host destroyed at frame 10 is
    // gone when Step runs frame 10, and the completion is recorded as 10.
    for (frame = 1; frame <= wait.frames && completedOnFrame < 0; ++frame) {
        if (frame == wait.fateFrame && wait.host == HostFate::OwnDestroyedAt)
            engine::Object::DestroyImmediate(host->GetGameObject());
        if (frame == wait.fateFrame && wait.host == HostFate::OwnDeactivatedAt)
            host->GetGameObject()->SetActive(false);
        Step(wait.frameSeconds);
    }
    EXPECT_EQ(completedOnFrame, wait.completesOnFrame);
    // Losing the host counts as completing, not as cancelling, so whatever follows the wait still
    // runs.
    EXPECT_FALSE(cancelled);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, WaitCommandTableTest,
    ::testing::Values(
        WaitCase{"ZeroCompletesInsideExecute", 0.0f, 1.0 / 60, 1.0f, HostFate::Runner, 0, 3, 0},
        WaitCase{"ZeroWithADestroyedHostCompletesInsideExecute", 0.0f, 1.0 / 60, 1.0f,
                 HostFate::OwnDestroyedBeforeExecute, 0, 3, 0},
        WaitCase{"HalfASecondIsThirtyFrames", 0.5f, 1.0 / 60, 1.0f, HostFate::Runner, 0, 60, 30},
        WaitCase{"FractionalDelayEndsOnTheFirstFramePastIt", 0.25f, 0.1, 1.0f, HostFate::Runner, 0,
                 10, 3},
        WaitCase{"HalfTimeScaleTakesTwiceAsManyFrames", 0.5f, 1.0 / 60, 0.5f, HostFate::Own, 0, 90,
                 60},
        WaitCase{"TimeScaleZeroStopsTheWait", 0.1f, 1.0 / 60, 0.0f, HostFate::Runner, 0, 120, -1},
        WaitCase{"AHostDestroyedBeforeExecuteEndsItAtOnce", 5.0f, 1.0 / 60, 1.0f,
                 HostFate::OwnDestroyedBeforeExecute, 0, 3, 0},
        WaitCase{"AHostDestroyedMidwayEndsItOnTheNextFrame", 5.0f, 1.0 / 60, 1.0f,
                 HostFate::OwnDestroyedAt, 10, 20, 10},
        WaitCase{"AHostDeactivatedMidwayEndsItOnTheNextFrame", 5.0f, 1.0 / 60, 1.0f,
                 HostFate::OwnDeactivatedAt, 4, 20, 4}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

class WaitCommandTest : public solvane::testing::EngineFixture {};

TEST_F(WaitCommandTest, ACancelledWaitNeverCompletesAndItsTimeScaleZeroWaitResumes) {
    EventLog log;
    auto cancelled = std::make_shared<kc::WaitCommand>(0.2f);
    auto paused = std::make_shared<kc::WaitCommand>(0.2f);
    Watch(*cancelled, log, "cancelled");
    Watch(*paused, log, "paused");
    cancelled->Execute();
    paused->Execute();
    engine::Time::SetTimeScale(0.0f);
    StepFrames(30);
    cancelled->Cancel();
    EXPECT_EQ(log.TakeText(), "cancelled:cancel");
    engine::Time::SetTimeScale(1.0f);
    StepFrames(11);
    EXPECT_EQ(log.TakeText(), "");
    StepFrames(1);
    EXPECT_EQ(log.TakeText(), "paused:complete");
    EXPECT_FALSE(cancelled->IsWaiting());
}

TEST_F(WaitCommandTest, RunsOnThePersistentRunnerAndRefusesAMissingContext) {
    auto command = std::make_shared<kc::WaitCommand>(1.0f);
    // The command has only been built, not executed, and the runner is already expected in the
    // scene.
    ASSERT_TRUE(CoroutineRunner::InScene());
    EXPECT_EQ(CoroutineRunner::Instance()->GetGameObject()->Name(),
              "[singleton] KeloUtilities.CoroutineRunner");

    // Held by a Ref because it is handed to the constructor after its game object has been
    // destroyed.
    engine::Ref<engine::Behaviour> host = engine::GameObject::Create("host")->AddComponent<Host>();
    engine::Object::DestroyImmediate(host->GetGameObject());
    ExpectThrows<engine::ArgumentException>([&] { kc::WaitCommand refused(host, 1.0f); },
                                            "Cannot provide null context.");
    EXPECT_THROW(kc::WaitCommand(nullptr, 1.0f), engine::ArgumentException);
}

// The 0.1 s are reached on the sixth frame. The next child and the serial itself both finish in
// that same frame, without waiting for another.
TEST_F(WaitCommandTest, InsideASerialTheNextChildStartsWhenTheTimeIsUp) {
    EventLog log;
    auto serial = std::make_shared<kc::SerialCommand>(
        kc::CommandList{std::make_shared<kc::WaitCommand>(0.1f),
                        std::make_shared<solvane::testing::InstantCommand>(log, "after")});
    Watch(*serial, log, "s");
    serial->Execute();
    serial.reset();
    StepFrames(5);
    EXPECT_EQ(log.TakeText(), "");
    StepFrames(1);
    EXPECT_EQ(log.TakeText(), "after:exec s:complete");
}

struct FramesCase {
    const char* name;
    int frames;
    float timeScale;
    int completesOnFrame;
};

void PrintTo(const FramesCase& wait, std::ostream* out) {
    *out << wait.name;
}

class WaitFramesTableTest : public solvane::testing::EngineFixture,
                            public ::testing::WithParamInterface<FramesCase> {};

// Counts steps, not time: the case at time scale 0 still ends on frame 2. Zero and negative counts
// complete inside Execute, recorded as frame 0.
TEST_P(WaitFramesTableTest, CompletesOnTheNthFrame) {
    const FramesCase& wait = GetParam();
    engine::Time::SetTimeScale(wait.timeScale);
    auto command = std::make_shared<kc::WaitFramesCommand>(wait.frames);
    int frame = 0;
    int completedOnFrame = -1;
    command->CompleteEvent().Add([&](kc::Command&) { completedOnFrame = frame; });
    command->Execute();
    command.reset();
    for (frame = 1; frame <= 10 && completedOnFrame < 0; ++frame)
        Step();
    EXPECT_EQ(completedOnFrame, wait.completesOnFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, WaitFramesTableTest,
    ::testing::Values(FramesCase{"One", 1, 1.0f, 1}, FramesCase{"Three", 3, 1.0f, 3},
                      FramesCase{"Zero", 0, 1.0f, 0}, FramesCase{"Negative", -3, 1.0f, 0},
                      FramesCase{"FramesCountWhileTimeStands", 2, 0.0f, 2}),
    [](const ::testing::TestParamInfo<FramesCase>& info) { return std::string(info.param.name); });

TEST_F(WaitCommandTest, ACancelledFrameWaitNeverCompletes) {
    EventLog log;
    auto command = std::make_shared<kc::WaitFramesCommand>(2);
    Watch(*command, log, "w");
    command->Execute();
    Step();
    command->Cancel();
    StepFrames(5);
    EXPECT_EQ(log.Text(), "w:cancel");
}

TEST_F(WaitCommandTest, AConditionWaitTestsAtOnceAndThenOncePerFrame) {
    EventLog log;
    auto already = std::make_shared<kc::WaitUntilConditionMetCommand>([] { return true; });
    Watch(*already, log, "already");
    already->Execute();
    EXPECT_EQ(log.TakeText(), "already:complete");

    // The condition reads this variable by reference, so each poll sees the number of the frame
    // being stepped.
    int frame = 0;
    int tests = 0;
    int completedOnFrame = -1;
    auto fifth = std::make_shared<kc::WaitUntilConditionMetCommand>([&] {
        ++tests;
        return frame == 5;
    });
    fifth->CompleteEvent().Add([&](kc::Command&) { completedOnFrame = frame; });
    fifth->Execute();
    EXPECT_TRUE(fifth->IsPolling());
    fifth.reset();
    for (frame = 1; frame <= 8; ++frame)
        Step();
    EXPECT_EQ(completedOnFrame, 5);
    // One test inside Execute at frame 0 plus one on each of frames 1 to 5. The loop goes on to
    // frame 8 to show that polling stops once the condition has held.
    EXPECT_EQ(tests, 6);

    EXPECT_THROW(kc::WaitUntilConditionMetCommand(nullptr), engine::ArgumentNullException);
}

TEST_F(WaitCommandTest, ACancelledConditionWaitStopsPolling) {
    int tests = 0;
    auto command = std::make_shared<kc::WaitUntilConditionMetCommand>([&] {
        ++tests;
        return false;
    });
    EventLog log;
    Watch(*command, log, "w");
    command->Execute();
    StepFrames(2);
    command->Cancel();
    StepFrames(3);
    // One test inside Execute and two from the frames before Cancel; the three frames after it add
    // none.
    EXPECT_EQ(tests, 3);
    EXPECT_EQ(log.Text(), "w:cancel");
}

// The condition holds out through Execute and frame 1, then throws on frame 2. The wait ends as a
// cancel, and the serial takes that as the child being over: it runs the next child and completes.
TEST_F(WaitCommandTest, AConditionThatThrowsIsLoggedAndEndsTheWaitAsACancel) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Exception,
                                         "WaitUntilConditionMetCommand condition: condition broke");
    engine::ScopedLogCapture capture;
    int frame = 0;
    auto command = std::make_shared<kc::WaitUntilConditionMetCommand>([&]() -> bool {
        if (frame == 2)
            throw std::runtime_error("condition broke");
        return false;
    });
    EventLog log;
    auto serial = std::make_shared<kc::SerialCommand>(
        kc::CommandList{command, std::make_shared<solvane::testing::InstantCommand>(log, "after")});
    Watch(*command, log, "w");
    Watch(*serial, log, "s");
    serial->Execute();
    serial.reset();
    command.reset();
    for (frame = 1; frame <= 4; ++frame)
        Step();
    EXPECT_EQ(log.Text(), "w:cancel after:exec s:complete");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "condition broke"));
}

// Destroying the runner raises no event by itself; the commands notice on the following step. The
// timed and the frame wait then complete, while the condition wait cancels because its condition
// was not met. The events come in the order in which the commands were executed.
TEST_F(WaitCommandTest, WaitsOnTheRunnerEndOnTheNextFrameWhenTheRunnerIsDestroyed) {
    EventLog log;
    auto timed = std::make_shared<kc::WaitCommand>(10.0f);
    auto frames = std::make_shared<kc::WaitFramesCommand>(100);
    auto polled = std::make_shared<kc::WaitUntilConditionMetCommand>([] { return false; });
    for (auto& [command, name] : std::vector<std::pair<kc::CommandPtr, std::string>>{
             {timed, "timed"}, {frames, "frames"}, {polled, "polled"}}) {
        Watch(*command, log, name);
        command->Execute();
    }
    Step();
    engine::Object::DestroyImmediate(CoroutineRunner::Instance()->GetGameObject());
    EXPECT_EQ(log.TakeText(), "");
    Step();
    EXPECT_EQ(log.TakeText(), "timed:complete frames:complete polled:cancel");
}

}  // namespace
