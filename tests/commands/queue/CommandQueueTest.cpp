/*
 * Runs command queues with commands that stay open until a test ends them and with commands that
 * end inside their own Execute. Adding a command only stores it; starting the queue runs the head,
 * and from then on the end of one command starts the next. Starts and ends are written to a shared
 * event log, so a whole sequence is compared as one string, and TakeText also empties the log
 * between steps. The replay tests use the engine fixture, because a timed command needs the
 * application's clock.
 */
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "commands/core/EmptyCommand.h"
#include "commands/core/EmptyCommandEx.h"
#include "commands/core/SimpleCommand.h"
#include "commands/queue/CommandQueue.h"
#include "commands/queue/CommandQueueEx.h"
#include "commands/queue/IJob.h"
#include "commands/queue/WaitCommandEx.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "tests/commands/CommandTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace kc = KeloDesignPatterns::Command;
using solvane::testing::DeferredCommand;
using solvane::testing::EventLog;
using solvane::testing::InstantCommand;
using solvane::testing::LambdaCommand;
using solvane::testing::Watch;

namespace {

// A queue of three deferred commands a, b, c.
class QueueFixture : public ::testing::Test {
protected:
    // Each command logs its own start, while Watch logs its completion or cancellation. Watch
    // comes before AddCommand, so it is subscribed before the queue can be, and the expected texts
    // show a command's end ahead of the next start.
    void SetUp() override {
        for (const char* name : {"a", "b", "c"}) {
            auto command = std::make_shared<DeferredCommand>(log, name);
            Watch(*command, log, name);
            commands.push_back(command);
            queue.AddCommand(command);
        }
    }

    EventLog log;
    // Shared with the queue, so a test can end a command from outside and look at it after the
    // queue has let it go.
    std::vector<std::shared_ptr<DeferredCommand>> commands;
    // Declared last and therefore destroyed first, while the commands and the log still exist.
    kc::CommandQueue queue;
};

TEST_F(QueueFixture, AddingStartsNothingAndProcessingRunsOneAtATimeInOrder) {
    EXPECT_FALSE(queue.IsRunning());
    EXPECT_EQ(log.Text(), "");
    ASSERT_EQ(queue.QueuedCommands().size(), 3u);
    EXPECT_EQ(queue.QueuedCommands().front(), commands[0]);

    queue.StartProcessingCommands();
    EXPECT_TRUE(queue.IsRunning());
    // The running command has already left the waiting list, so only b and c are counted.
    EXPECT_EQ(queue.QueuedCommands().size(), 2u);
    // Starting a queue that is already running changes nothing: the log shows a single start.
    queue.StartProcessingCommands();
    EXPECT_EQ(log.TakeText(), "a:exec");

    commands[0]->Finish();
    EXPECT_EQ(log.TakeText(), "a:complete b:exec");
    commands[1]->Cancel();  // by its creator: the queue goes on as after a completion
    EXPECT_EQ(log.TakeText(), "b:cancel c:exec");
    commands[2]->Finish();
    EXPECT_EQ(log.TakeText(), "c:complete");
    EXPECT_FALSE(queue.IsRunning());
    // The log lists commands that were started, however they ended, so the cancelled b is in it
    // too.
    EXPECT_EQ(queue.LogList().size(), 3u);
}

TEST_F(QueueFixture, AWaitingCommandThatEndsBeforeItsTurnLeavesTheQueueAndStartsNothing) {
    queue.StartProcessingCommands();
    // The queue listens to waiting commands as well. It must tell this end from that of the
    // running command, or c would start while a is still open.
    commands[1]->Cancel();
    // The running command keeps its place; nothing starts early.
    EXPECT_EQ(log.TakeText(), "a:exec b:cancel");
    EXPECT_TRUE(queue.IsRunning());
    ASSERT_EQ(queue.QueuedCommands().size(), 1u);
    EXPECT_EQ(queue.QueuedCommands().front(), commands[2]);

    commands[0]->Finish();
    EXPECT_EQ(log.TakeText(), "a:complete c:exec");
    EXPECT_EQ(commands[1]->executions, 0);
    commands[2]->Finish();
    EXPECT_FALSE(queue.IsRunning());
}

TEST_F(QueueFixture, ACancelledHeadNeverStallsAnIdleQueue) {
    // Cancelled before the queue has ever started: the command is taken out, and that alone must
    // not set the queue going.
    commands[0]->Cancel();
    EXPECT_FALSE(queue.IsRunning());
    EXPECT_EQ(log.TakeText(), "a:cancel");
    queue.StartProcessingCommands();
    EXPECT_EQ(log.TakeText(), "b:exec");
    commands[1]->Finish();
    commands[2]->Finish();
    EXPECT_EQ(log.TakeText(), "b:complete c:exec c:complete");
    EXPECT_FALSE(queue.IsRunning());
    EXPECT_EQ(commands[0]->executions, 0);
}

TEST_F(QueueFixture, CancelAndClearCancelsTheRunningOneAndDropsTheRest) {
    queue.StartProcessingCommands();
    commands[0]->Finish();
    log.TakeText();
    queue.CancelAndClearCommands();
    // Only the running command is cancelled. The waiting c is dropped without a cancel event and
    // can still be finished on its own.
    EXPECT_EQ(log.TakeText(), "b:cancel");
    EXPECT_FALSE(queue.IsRunning());
    EXPECT_TRUE(queue.QueuedCommands().empty());
    EXPECT_TRUE(queue.LogList().empty());

    // The dropped command no longer reports to the queue, which is reusable.
    auto d = std::make_shared<DeferredCommand>(log, "d");
    queue.AddCommand(d);
    // If the queue were still subscribed to c, this end could start d before anyone asked for it.
    commands[2]->Finish();
    EXPECT_EQ(log.TakeText(), "c:complete");
    EXPECT_FALSE(queue.IsRunning());
    queue.StartProcessingCommands();
    EXPECT_EQ(log.TakeText(), "d:exec");
    d->Finish();
    EXPECT_FALSE(queue.IsRunning());

    // On an idle queue it only empties the queue and the log.
    queue.AddCommand(commands[2]);
    queue.CancelAndClearCommands();
    EXPECT_TRUE(queue.QueuedCommands().empty());
    // The command was only waiting, so clearing the queue does not cancel it.
    EXPECT_EQ(log.Text(), "");
}

TEST(CommandQueueTest, CommandsThatOutliveTheirQueueCannotCallIntoIt) {
    EventLog log;
    auto running = std::make_shared<DeferredCommand>(log, "running");
    auto waiting = std::make_shared<DeferredCommand>(log, "waiting");
    {
        // The queue is destroyed at the end of this block with one command running and one
        // waiting.
        auto queue = std::make_unique<kc::CommandQueue>();
        queue->AddCommand(running);
        queue->AddCommand(waiting);
        queue->StartProcessingCommands();
    }
    // Neither command is watched here, so a handler left over could only be the queue's own, and
    // ending the command would then call into a destroyed object.
    EXPECT_FALSE(running->CompleteEvent().HasHandlers());
    EXPECT_FALSE(waiting->CanceledEvent().HasHandlers());
    running->Finish();
    waiting->Cancel();
    EXPECT_EQ(log.Text(), "running:exec");
}

TEST(CommandQueueTest, AQueueDestroyedByItsRunningCommandStopsThere) {
    EventLog log;
    auto queue = std::make_unique<kc::CommandQueue>();
    auto later = std::make_shared<DeferredCommand>(log, "later");
    // The queue is destroyed while StartProcessingCommands is still on the stack. Once Execute
    // returns, that method must not touch the queue's members or start the next command.
    queue->AddCommand(std::make_shared<LambdaCommand>([&](LambdaCommand&) { queue.reset(); }));
    queue->AddCommand(later);
    queue->StartProcessingCommands();
    EXPECT_EQ(queue, nullptr);
    EXPECT_EQ(later->executions, 0);
}

// A step that throws inside SimpleCommand is caught there and the command
// completes; an Execute that throws reaches the queue, which cancels the command
// so that it ends and the next one runs.
TEST(CommandQueueTest, ACommandWhoseStepThrowsStillEndsAndTheQueueGoesOn) {
    solvane::testing::ExpectLog stepFailed(engine::LogLevel::Exception, "SimpleCommand: action");
    solvane::testing::ExpectLog executeFailed(engine::LogLevel::Exception,
                                              "Command.Execute: execute");
    engine::ScopedLogCapture capture;
    EventLog log;
    kc::CommandQueue queue;
    auto step = std::make_shared<kc::SimpleCommand>([] { throw std::runtime_error("action"); });
    auto execute = std::make_shared<LambdaCommand>(
        [](LambdaCommand&) { throw std::runtime_error("execute"); });
    Watch(*step, log, "step");
    Watch(*execute, log, "execute");
    queue.AddCommand(step);
    queue.AddCommand(execute);
    queue.AddCommand(std::make_shared<InstantCommand>(log, "last"));
    queue.StartProcessingCommands();
    // The throwing action still counts as a completion, whereas the throwing Execute ends in a
    // cancellation. The last command is not watched, so only its start appears.
    EXPECT_EQ(log.Text(), "step:complete execute:cancel last:exec");
    EXPECT_FALSE(queue.IsRunning());
    EXPECT_EQ(capture->Count(engine::LogLevel::Exception), 2u);
}

// Gives a measure of the current stack depth. Taken from the same place in each command, equal
// addresses mean equal depth.
const void* FrameAddress() {
    return __builtin_frame_address(0);
}

TEST(CommandQueueTest, ARunOfInstantCommandsIsALoopNotANest) {
    kc::CommandQueue queue;
    std::vector<std::uintptr_t> depths;
    // Each command ends inside its own Execute. If that end started the next one directly, every
    // command would add frames to the stack, and the first and last depths would differ.
    for (int i = 0; i < 20000; ++i) {
        queue.AddCommand(std::make_shared<kc::SimpleCommand>(
            [&] { depths.push_back(reinterpret_cast<std::uintptr_t>(FrameAddress())); }));
    }
    queue.StartProcessingCommands();
    ASSERT_EQ(depths.size(), 20000u);
    EXPECT_EQ(depths.front(), depths.back());
    EXPECT_FALSE(queue.IsRunning());
}

TEST(CommandQueueTest, ACommandQueuedTwiceRunsTwice) {
    EventLog log;
    kc::CommandQueue queue;
    auto command = std::make_shared<DeferredCommand>(log, "x");
    queue.AddCommand(command);
    queue.AddCommand(command);
    queue.StartProcessingCommands();
    // Both entries share one object and one completion event. The first Finish must use up a
    // single entry and start the second run, which the next Finish ends.
    command->Finish();
    command->Finish();
    EXPECT_EQ(log.Text(), "x:exec x:exec");
    EXPECT_FALSE(queue.IsRunning());
}

TEST(CommandQueueTest, NullCommandsAreRefused) {
    kc::CommandQueue queue;
    EXPECT_THROW(queue.AddCommand(nullptr), engine::ArgumentNullException);
}

TEST(CommandQueueTest, TheLogKeepsTheLastStartedCommandsInOrderAndLetsOlderOnesGo) {
    // A queue that lives as long as its level runs commands every turn: its log
    // answers with the latest ones and does not hold every command it ran.
    kc::CommandQueue queue;
    // Runs past the bound several times and stops one beyond a multiple of it, so trimming is also
    // checked away from a round count.
    const std::size_t runs = 3 * kc::CommandQueue::LOG_CAPACITY + 1;
    // Weak pointers, so that the test itself keeps no command alive and expiry shows what the
    // queue has released.
    std::vector<std::weak_ptr<kc::Command>> started;
    for (std::size_t i = 0; i < runs; ++i) {
        auto command = std::make_shared<kc::EmptyCommand>();
        started.push_back(command);
        // Moved in, which leaves the queue as the owner once the loop body ends.
        queue.AddCommand(std::move(command));
        queue.StartProcessingCommands();
        ASSERT_LE(queue.LogList().size(), kc::CommandQueue::LOG_CAPACITY);
        EXPECT_EQ(queue.LogList().back(), started.back().lock());
    }
    ASSERT_EQ(queue.LogList().size(), kc::CommandQueue::LOG_CAPACITY);
    // With a capacity of 4, for example, there would be 13 runs: commands 0 to 8 must be gone, and
    // 9 to 12 stand at log indices 0 to 3.
    const std::size_t firstKept = runs - kc::CommandQueue::LOG_CAPACITY;
    for (std::size_t i = 0; i < runs; ++i) {
        SCOPED_TRACE(i);
        if (i < firstKept) {
            EXPECT_TRUE(started[i].expired());
        } else {
            EXPECT_EQ(queue.LogList()[i - firstKept], started[i].lock());
        }
    }
    queue.CancelAndClearCommands();
    EXPECT_TRUE(queue.LogList().empty());
}

class CommandQueueReplayTest : public solvane::testing::EngineFixture {};

TEST_F(CommandQueueReplayTest, ReplayRunsTheLoggedReplayableCommandsAndStopsAtThePlainOne) {
    engine::ScopedLogCapture capture;
    kc::CommandQueueEx queue;
    auto wait = std::make_shared<kc::WaitCommandEx>(0.5f);
    auto empty = std::make_shared<kc::EmptyCommandEx>();
    int plainRuns = 0;
    queue.AddCommand(wait);
    queue.AddCommand(empty);
    // The leading :: picks the global SimpleCommand, not the one in kc used earlier; this is the
    // command that cannot be replayed.
    queue.AddCommand(std::make_shared<::SimpleCommand>([&] { ++plainRuns; }));
    queue.StartProcessingCommands();
    // The wait ends at 0.5, and the two commands behind it then run in the same go.
    app->AdvanceTo(0.5);
    ASSERT_FALSE(queue.IsRunning());
    EXPECT_EQ(plainRuns, 1);

    EventLog log;
    // Watched only after the first run, so anything logged from here on comes from the replay.
    Watch(*empty, log, "empty");
    queue.ReplayCommands();
    // The replayed wait is open again, so the empty command has not had its turn and the plain one
    // has not been reached.
    EXPECT_EQ(capture->Count(engine::LogLevel::Debug), 1u);
    EXPECT_EQ(log.Text(), "");
    // The replay began at 0.5, so its wait of 0.5 ends at 1.0.
    app->AdvanceTo(1.0);
    EXPECT_EQ(log.Text(), "empty:complete");
    // The second debug message is the refusal of the plain command, which is reported and not run
    // again.
    EXPECT_EQ(capture->Count(engine::LogLevel::Debug), 2u);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Debug, "[#Command] Command not replayable!"));
    EXPECT_EQ(plainRuns, 1);
}

}  // namespace

namespace {

TEST_F(CommandQueueReplayTest, AReplayQueueKeepsEveryCommandBeyondThePlainQueuesBound) {
    kc::CommandQueueEx queue;
    int replays = 0;
    // Four more than the plain queue would keep; with its bound, the first four would be missing
    // from the replay.
    const std::size_t runs = kc::CommandQueue::LOG_CAPACITY + 4;
    for (std::size_t i = 0; i < runs; ++i)
        queue.AddCommand(std::make_shared<kc::EmptyCommandEx>());
    queue.StartProcessingCommands();
    ASSERT_EQ(queue.LogList().size(), runs);
    // Added after the first run, so the counter sees replayed completions only.
    for (const kc::CommandPtr& logged : queue.LogList())
        logged->CompleteEvent().Add([&](kc::Command&) { ++replays; });
    queue.ReplayCommands();
    EXPECT_EQ(replays, static_cast<int>(runs));
}

}  // namespace
