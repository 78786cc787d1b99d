#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "presentation/BoardItemVisualPhaseQueue.h"
#include "tests/commands/CommandTestSupport.h"
#include "tests/support/ExpectLog.h"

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

// A step whose Execute runs a script. It logs its own cancel in an override,
// for a listener would make the queue subscribe to it before it starts.
class ScriptedStep : public KeloDesignPatterns::Command::Command {
public:
    using Script = std::function<void(ScriptedStep&)>;
    ScriptedStep(EventLog& log, std::string name, Script script)
        : _log(log), _name(std::move(name)), _script(std::move(script)) {}

    void Execute() override {
        _log.Add(_name + ":exec");
        _script(*this);
    }
    void Cancel() override {
        _log.Add(_name + ":cancel");
        Command::Cancel();
    }
    void Complete() { OnComplete(); }

private:
    EventLog& _log;
    std::string _name;
    Script _script;
};

// The queue listens to a step only once it outlives its Execute: however a
// step ends, inside Execute or later, the next one starts exactly once and in
// order, a listener the step took while it ran hears its end after the queue
// (as if the queue had listened from the start), and a step that ended inside
// its Execute is not cancelled by a clear that follows within it.
TEST(BoardItemVisualPhaseQueueTest, AStepIsHeardHoweverAndWheneverItEnds) {
    struct Case {
        const char* name;
        std::function<void(ScriptedStep&, BoardItemVisualPhaseQueue&, EventLog&)> script;
        const char* atStart;
        // Completes the step afterwards when set, and what is logged then.
        const char* afterCompleting;
    };
    const Case cases[] = {
        {"completes inside Execute", [](ScriptedStep& step, auto&, auto&) { step.Complete(); },
         "step:exec next:exec", nullptr},
        {"cancels itself inside Execute", [](ScriptedStep& step, auto&, auto&) { step.Cancel(); },
         "step:exec step:cancel next:exec", nullptr},
        {"completes later", [](ScriptedStep&, auto&, auto&) {}, "step:exec", "next:exec"},
        {"takes a listener while it runs",
         [](ScriptedStep& step, auto&, EventLog& log) {
             step.CompleteEvent().Add([&log](auto&) { log.Add("listener:heard"); });
         },
         "step:exec", "next:exec listener:heard"},
        {"completes, then clears its queue",
         [](ScriptedStep& step, BoardItemVisualPhaseQueue& queue, auto&) {
             step.Complete();
             queue.CancelAndClearCommands();
         },
         "step:exec", nullptr},
        {"clears its queue while it runs",
         [](ScriptedStep&, BoardItemVisualPhaseQueue& queue, auto&) {
             queue.CancelAndClearCommands();
         },
         "step:exec step:cancel", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventLog log;
        BoardItemVisualPhaseQueue queue;
        auto step = std::make_shared<ScriptedStep>(
            log, "step", [&](ScriptedStep& self) { c.script(self, queue, log); });
        auto next = std::make_shared<DeferredCommand>(log, "next");
        queue.AddStep(step);
        queue.AddStep(next);
        queue.StartProcessingCommands();
        EXPECT_EQ(log.TakeText(), c.atStart);
        if (c.afterCompleting) {
            EXPECT_EQ(next->executions, 0);
            step->Complete();
            EXPECT_EQ(log.TakeText(), c.afterCompleting);
        }
        const bool nextRuns = std::string(c.atStart).find("next") != std::string::npos ||
                              c.afterCompleting != nullptr;
        EXPECT_EQ(next->executions, nextRuns ? 1 : 0);
        EXPECT_EQ(queue.IsRunning(), nextRuns);
        // The step's end reaches the queue once: ending the next one empties it.
        next->Finish();
        EXPECT_FALSE(queue.IsRunning());
        EXPECT_EQ(next->executions, nextRuns ? 1 : 0);
        EXPECT_EQ(log.TakeText(), "");
    }
}

// A step whose Execute throws before it ends is cancelled, and the queue goes on.
TEST(BoardItemVisualPhaseQueueTest, AStepThatThrowsIsCancelledAndTheQueueGoesOn) {
    solvane::testing::ExpectLog failed(engine::LogLevel::Exception, "Command.Execute: step");
    EventLog log;
    BoardItemVisualPhaseQueue queue;
    queue.AddStep(std::make_shared<ScriptedStep>(
        log, "step", [](ScriptedStep&) { throw std::runtime_error("step"); }));
    queue.AddStep(std::make_shared<InstantCommand>(log, "next"));
    queue.StartProcessingCommands();
    EXPECT_EQ(log.TakeText(), "step:exec step:cancel next:exec");
    EXPECT_FALSE(queue.IsRunning());
}

}  // namespace
