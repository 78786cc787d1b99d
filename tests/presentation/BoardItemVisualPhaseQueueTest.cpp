#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "presentation/BoardItemVisualPhaseQueue.h"
#include "tests/commands/CommandTestSupport.h"

namespace {

using solvane::testing::DeferredCommand;
using solvane::testing::EventLog;
using solvane::testing::InstantCommand;

// Steps the queue does not listen to while they wait still run one at a time,
// in order, each as the one before ends, alongside commands added the usual way.
TEST(BoardItemVisualPhaseQueueTest, StepsRunInOrderEachWhenTheOneBeforeEnds) {
    EventLog log;
    BoardItemVisualPhaseQueue queue;
    auto first = std::make_shared<DeferredCommand>(log, "first");
    auto second = std::make_shared<DeferredCommand>(log, "second");
    queue.AddStep(first);
    queue.AddStep(std::make_shared<InstantCommand>(log, "instant"));
    queue.AddCommand(second);
    queue.AddStep(std::make_shared<InstantCommand>(log, "last"));
    EXPECT_EQ(log.TakeText(), "");
    queue.StartProcessingCommands();
    EXPECT_EQ(log.TakeText(), "first:exec");
    first->Finish();
    EXPECT_EQ(log.TakeText(), "instant:exec second:exec");
    EXPECT_TRUE(queue.IsRunning());
    second->Finish();
    EXPECT_EQ(log.TakeText(), "last:exec");
    EXPECT_FALSE(queue.IsRunning());
    EXPECT_TRUE(queue.QueuedCommands().empty());
}

// Clearing the queue drops the waiting steps unrun and cancels the running one.
TEST(BoardItemVisualPhaseQueueTest, ClearingDropsTheWaitingStepsAndCancelsTheRunningOne) {
    EventLog log;
    BoardItemVisualPhaseQueue queue;
    auto running = std::make_shared<DeferredCommand>(log, "running");
    auto waiting = std::make_shared<DeferredCommand>(log, "waiting");
    solvane::testing::Watch(*running, log, "running");
    solvane::testing::Watch(*waiting, log, "waiting");
    queue.AddStep(running);
    queue.AddStep(waiting);
    queue.StartProcessingCommands();
    EXPECT_EQ(log.TakeText(), "running:exec");
    queue.CancelAndClearCommands();
    EXPECT_EQ(log.TakeText(), "running:cancel");
    EXPECT_FALSE(queue.IsRunning());
    // The dropped step no longer reports to the queue: its end starts nothing.
    waiting->Finish();
    EXPECT_EQ(log.TakeText(), "waiting:complete");
    EXPECT_EQ(waiting->executions, 0);
    EXPECT_THROW(queue.AddStep(nullptr), engine::ArgumentNullException);
}

}  // namespace
