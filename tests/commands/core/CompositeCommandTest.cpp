/*
 * Pins down the order in which serial and parallel commands start, finish, cancel and replay their
 * children. Instant and deferred children write "name:exec" to an EventLog when they run, and
 * Watch adds "name:complete" and "name:cancel" for the commands it is given, so an absent entry
 * may just mean an unwatched command. TakeText empties the log while Text leaves it, which decides
 * what the next comparison covers. Deferred children stay open until the test calls Finish or
 * Cancel; instant ones end inside Execute.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/core/EmptyCommand.h"
#include "commands/core/EmptyCommandEx.h"
#include "commands/core/LogCommandEx.h"
#include "commands/core/ParallelCommand.h"
#include "commands/core/ParallelCommandEx.h"
#include "commands/core/SerialCommand.h"
#include "commands/core/SerialCommandEx.h"
#include "commands/core/SimpleCommand.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "tests/commands/CommandTestSupport.h"
#include "tests/support/ExpectLog.h"

namespace kc = KeloDesignPatterns::Command;
using solvane::testing::DeferredCommand;
using solvane::testing::EventLog;
using solvane::testing::InstantCommand;
using solvane::testing::LambdaCommand;
using solvane::testing::Watch;

namespace {

// A tree of one composite over children given as letters: I instant, D
// deferred. `drive` then acts on the deferred children, in order: "f2" finishes
// child 2, "c2" cancels it from outside the tree.
struct TreeCase {
    const char* name;
    bool parallel;
    const char* children;
    std::vector<std::string> drive;
    // Log text, entries separated by single spaces, that must stand right after Execute and before
    // any step of `drive`.
    const char* afterExecute;
    // Log text raised by the `drive` steps alone, since the earlier entries have been taken out by
    // then.
    const char* afterDrive;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const TreeCase& tree, std::ostream* out) {
    *out << tree.name;
}

class CompositeTreeTest : public ::testing::TestWithParam<TreeCase> {};

// Builds the tree from the letters, runs it, then plays the `drive` steps, comparing the log after
// each of the two phases. Child names are their indices, so "1:exec" refers to the second letter.
TEST_P(CompositeTreeTest, RaisesTheEventsInOrderAndCompletesOnce) {
    const TreeCase& tree = GetParam();
    EventLog log;
    std::vector<std::shared_ptr<kc::Command>> children;
    std::vector<std::shared_ptr<DeferredCommand>> deferred;
    const std::string letters = tree.children;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const std::string name = std::to_string(i);
        kc::CommandPtr child;
        if (letters[i] == 'I') {
            child = std::make_shared<InstantCommand>(log, name);
            // The null entry keeps `deferred` aligned with the letters: in "DID" the step "f2"
            // must reach index 2, not the second deferred child. Steps may therefore name D
            // children only.
            deferred.push_back(nullptr);
        } else {
            auto d = std::make_shared<DeferredCommand>(log, name);
            deferred.push_back(d);
            child = d;
        }
        // Watched before the composite exists, because the expected texts put "0:complete" ahead
        // of the "1:exec" that the composite starts in answer to it.
        Watch(*child, log, name);
        children.push_back(child);
    }
    kc::CommandPtr root;
    if (tree.parallel) {
        root = std::make_shared<kc::ParallelCommand>(children);
    } else {
        root = std::make_shared<kc::SerialCommand>(children);
    }
    Watch(*root, log, "root");
    // Drops the test's own references, so the instant children live on only through the composite.
    children.clear();

    root->Execute();
    EXPECT_EQ(log.TakeText(), tree.afterExecute);
    for (const std::string& step : tree.drive) {
        // "f2" splits into the action 'f' and the index 2; at() throws if a case names a child
        // that the tree does not have.
        auto& child = deferred.at(static_cast<std::size_t>(std::stoi(step.substr(1))));
        if (step[0] == 'f') {
            child->Finish();
        } else {
            child->Cancel();
        }
    }
    // Read without emptying the log, because the two counts below still need its entries.
    const std::string rest = log.Text();
    EXPECT_EQ(rest, tree.afterDrive);
    // Counts completions during the drive only. SerialEmpty completed inside Execute and that
    // entry was taken, so it expects 0 here; SerialWaitsForEachDeferredChild expects exactly 1.
    EXPECT_EQ(log.Count("root:complete"),
              std::string(tree.afterDrive).find("root:complete") != std::string::npos ? 1 : 0);
    // A cancelled child counts as ended for its parent; it must not turn into a cancel of the
    // parent.
    EXPECT_EQ(log.Count("root:cancel"), 0);
}

// In SerialGoesOnAfterAnOutsideCancel, "c0" cancels the running child 0, which makes the serial
// start child 1; "c1" cancels that, and instant child 2 then runs and ends the root within the
// same call. The last argument turns each name into part of the test's name, so names must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Trees, CompositeTreeTest,
    ::testing::Values(
        TreeCase{"SerialEmpty", false, "", {}, "root:complete", ""},
        TreeCase{"ParallelEmpty", true, "", {}, "root:complete", ""},
        TreeCase{"SerialInstant",
                 false,
                 "III",
                 {},
                 "0:exec 0:complete 1:exec 1:complete 2:exec 2:complete root:complete",
                 ""},
        TreeCase{"ParallelInstant",
                 true,
                 "III",
                 {},
                 "0:exec 0:complete 1:exec 1:complete 2:exec 2:complete root:complete",
                 ""},
        TreeCase{"SerialWaitsForEachDeferredChild",
                 false,
                 "IDID",
                 {"f1", "f3"},
                 "0:exec 0:complete 1:exec",
                 "1:complete 2:exec 2:complete 3:exec 3:complete root:complete"},
        TreeCase{"SerialGoesOnAfterAnOutsideCancel",
                 false,
                 "DDI",
                 {"c0", "c1"},
                 "0:exec",
                 "0:cancel 1:exec 1:cancel 2:exec 2:complete root:complete"},
        TreeCase{"SerialIgnoresAChildCancelledBeforeItsTurnUntilItsTurn",
                 false,
                 "DD",
                 {"c1", "f0", "f1"},
                 "0:exec",
                 // The waiting child was cancelled before the serial listened to
                 // it (its own listeners heard that); it still runs in turn.
                 "1:cancel 0:complete 1:exec root:complete"},
        TreeCase{"ParallelCountsCompletedAndCancelledChildren",
                 true,
                 "DID",
                 {"f2", "c0"},
                 "0:exec 1:exec 1:complete 2:exec",
                 "2:complete 0:cancel root:complete"},
        TreeCase{"ParallelOfCancelledChildrenCompletes",
                 true,
                 "DD",
                 {"c1", "c0"},
                 "0:exec 1:exec",
                 "1:cancel 0:cancel root:complete"}),
    [](const ::testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

// The children are not watched, so the text shows their executions but not their endings. After
// the cancel, finishing the first child must neither start the second nor complete the root.
TEST(SerialCommandTest, ALateFinishOfTheCancelledChildIsNotHeard) {
    EventLog log;
    auto first = std::make_shared<DeferredCommand>(log, "0");
    auto second = std::make_shared<DeferredCommand>(log, "1");
    auto serial = std::make_shared<kc::SerialCommand>(kc::CommandList{first, second});
    Watch(*serial, log, "root");
    serial->Execute();
    serial->Cancel();
    first->Finish();
    second->Finish();
    EXPECT_EQ(log.Text(), "0:exec root:cancel");
    EXPECT_EQ(second->executions, 0);
}

// Cancels a serial whose second child, a parallel, is half done: one grandchild has finished, one
// is open, and two later children have not started.
TEST(CompositeCancelTest, CancellingInTheMiddleOfATreeCancelsWhatIsLeftInOrder) {
    EventLog log;
    auto p0 = std::make_shared<DeferredCommand>(log, "p0");
    auto p1 = std::make_shared<DeferredCommand>(log, "p1");
    auto parallel = std::make_shared<kc::ParallelCommand>(kc::CommandList{p0, p1});
    auto later = std::make_shared<DeferredCommand>(log, "later");
    bool actionRan = false;
    auto action = std::make_shared<kc::SimpleCommand>([&] { actionRan = true; });
    auto root = std::make_shared<kc::SerialCommand>(
        kc::CommandList{std::make_shared<InstantCommand>(log, "first"), parallel, later, action});
    // "first" is left out of this list, which is why the log shows "first:exec" without a
    // completion. The composites and the action write no exec entry of their own.
    for (auto& [command, name] :
         std::vector<std::pair<kc::CommandPtr, std::string>>{{p0, "p0"},
                                                             {p1, "p1"},
                                                             {parallel, "par"},
                                                             {later, "later"},
                                                             {action, "act"},
                                                             {root, "root"}}) {
        Watch(*command, log, name);
    }

    root->Execute();
    EXPECT_EQ(log.TakeText(), "first:exec p0:exec p1:exec");
    p0->Finish();
    // The parallel still waits for p1, so neither it nor the root reports anything yet.
    EXPECT_EQ(log.TakeText(), "p0:complete");

    root->Cancel();
    // The parallel cancels only its open child; the unstarted ones tell their
    // own listeners; the root is cancelled once and never completes.
    EXPECT_EQ(log.TakeText(), "p1:cancel par:cancel later:cancel act:cancel root:cancel");
    // A cancelled composite lets go of its children, at the inner level as well as at the root.
    EXPECT_TRUE(root->SubCommands().empty());
    EXPECT_TRUE(parallel->SubCommands().empty());

    // None of these late calls may raise an event: p1 was cancelled while running, `later` and
    // `action` before their turn, and the root already. Executing the cancelled action must not
    // run its lambda either.
    p1->Finish();
    later->Finish();
    root->Cancel();
    action->Execute();
    EXPECT_EQ(log.TakeText(), "");
    EXPECT_FALSE(actionRan);
    EXPECT_EQ(later->executions, 0);
}

// The cancel empties the serial, so the later Execute finds no children and completes at once, as
// an empty serial does.
TEST(CompositeCancelTest, CancelledBeforeExecuteItCancelsItsChildrenAndThenCompletesAtOnce) {
    EventLog log;
    auto child = std::make_shared<DeferredCommand>(log, "c");
    auto serial = std::make_shared<kc::SerialCommand>(kc::CommandList{child});
    Watch(*child, log, "c");
    Watch(*serial, log, "s");
    serial->Cancel();
    EXPECT_EQ(log.TakeText(), "c:cancel s:cancel");
    // Listeners do not outlast the cancel they reported, so the serial is watched anew. Had the
    // first Watch still been in force, "s:complete" would appear twice.
    Watch(*serial, log, "s");
    serial->Execute();
    EXPECT_EQ(log.TakeText(), "s:complete");
    EXPECT_EQ(child->executions, 0);
}

// The completion has already been reported when Cancel is called, and one run must not end in two
// different events.
TEST(CompositeCancelTest, CancellingAFinishedCompositeRaisesNothing) {
    EventLog log;
    auto child = std::make_shared<InstantCommand>(log, "c");
    auto parallel = std::make_shared<kc::ParallelCommand>(kc::CommandList{child});
    Watch(*parallel, log, "p");
    parallel->Execute();
    parallel->Cancel();
    EXPECT_EQ(log.Text(), "c:exec p:complete");
}

// A parallel has to forget which children ended in an earlier run; otherwise a cancel in the
// second run would skip them as already done.
TEST(ParallelCommandTest, ACancelDuringASecondRunReachesEveryRunningChild) {
    EventLog log;
    auto first = std::make_shared<DeferredCommand>(log, "0");
    auto second = std::make_shared<DeferredCommand>(log, "1");
    auto parallel = std::make_shared<kc::ParallelCommand>(kc::CommandList{first, second});
    parallel->Execute();
    first->Finish();
    second->Finish();
    log.TakeText();
    // Run again: the children that ended in the first run are running again.
    parallel->Execute();
    // The children are watched after they started again, so the two exec entries come from the
    // commands themselves and the cancels from these listeners. The parallel itself is not
    // watched.
    Watch(*first, log, "0");
    Watch(*second, log, "1");
    parallel->Cancel();
    EXPECT_EQ(log.Text(), "0:exec 1:exec 0:cancel 1:cancel");
}

// The serial must look at its list again when a child ends: the appended command arrives while the
// first is still open, and completing on the old count of 1 would skip it.
TEST(SerialCommandTest, AChildAppendedWhileItRunsIsRunInTurn) {
    EventLog log;
    auto first = std::make_shared<DeferredCommand>(log, "0");
    auto serial = std::make_shared<kc::SerialCommand>(kc::CommandList{first});
    Watch(*serial, log, "s");
    serial->Execute();
    serial->AddCommand(std::make_shared<InstantCommand>(log, "appended"));
    first->Finish();
    EXPECT_EQ(log.Text(), "0:exec appended:exec s:complete");
}

// The serial starts the second occurrence from within the first Finish, so the child must already
// be able to run again while it reports its end. Hence both exec entries stand before the second
// Finish.
TEST(SerialCommandTest, TheSameDeferredChildTwiceRunsTwice) {
    EventLog log;
    auto child = std::make_shared<DeferredCommand>(log, "x");
    auto serial = std::make_shared<kc::SerialCommand>(kc::CommandList{child, child});
    Watch(*serial, log, "s");
    serial->Execute();
    child->Finish();
    EXPECT_EQ(log.TakeText(), "x:exec x:exec");
    child->Finish();
    EXPECT_EQ(log.TakeText(), "s:complete");
}

// A composite that builds its children when it starts, as the board's do.
class BuildingSerial : public kc::SerialCommand {
public:
    // The log is held by reference and must outlive the command.
    explicit BuildingSerial(EventLog& log) : _log(log) {}

protected:
    // Adds one more child on every run and removes none, so the list grows from run to run.
    void WillExecute() override {
        AddAction([this] { _log.Add("built"); });
    }

private:
    EventLog& _log;
};

// The first run adds one action and runs it; the second adds another and runs both from the start.
// That makes 1 + 2 = 3 "built" entries and 2 children.
TEST(CompositeCommandTest, ExecutingAgainRunsWillExecuteAgainAndRestartsFromTheFirstChild) {
    EventLog log;
    auto serial = std::make_shared<BuildingSerial>(log);
    serial->Execute();
    serial->Execute();
    EXPECT_EQ(log.Text(), "built built built");
    EXPECT_EQ(serial->SubCommands().size(), 2u);
}

// A composite that ends in WillExecute because its targets are gone.
class EndingSerial : public kc::SerialCommand {
protected:
    void WillExecute() override { OnComplete(); }
};

// An empty serial completes by itself, so Execute has to notice that WillExecute already ended the
// command; otherwise "s:complete" would be logged twice.
TEST(CompositeCommandTest, OneThatCompletesInWillExecuteEndsOnce) {
    EventLog log;
    auto serial = std::make_shared<EndingSerial>();
    Watch(*serial, log, "s");
    serial->Execute();
    EXPECT_EQ(log.Text(), "s:complete");
}

// A null child is refused both in the constructor and in AddCommand, before it could be reached
// during a run.
TEST(CompositeCommandTest, ChildrenMustBeGivenAndCommandsMustBeShared) {
    EXPECT_THROW(kc::SerialCommand(kc::CommandList{nullptr}), engine::ArgumentNullException);
    auto serial = std::make_shared<kc::SerialCommand>();
    EXPECT_THROW(serial->AddCommand(nullptr), engine::ArgumentNullException);

    // A command on the stack has no shared_ptr owner. Building it is allowed, but Execute throws.
    kc::SerialCommand onStack(kc::CommandList{std::make_shared<kc::EmptyCommand>()});
    EXPECT_THROW(onStack.Execute(), engine::InvalidOperationException);
}

// The exception does not leave root->Execute(): it is logged, the child is cancelled, and the
// parent treats that like any other cancelled child and moves on to "next".
TEST(CompositeCommandTest, AChildWhoseExecuteThrowsIsCancelledSoItsParentGoesOn) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Exception,
                                         "Command.Execute: child broke");
    engine::ScopedLogCapture capture;
    EventLog log;
    for (bool parallel : {false, true}) {
        auto child = std::make_shared<LambdaCommand>(
            [](LambdaCommand&) { throw std::runtime_error("child broke"); });
        Watch(*child, log, "broken");
        kc::CommandList children{child, std::make_shared<InstantCommand>(log, "next")};
        // Both branches are converted to CommandPtr because the two shared_ptr types have no
        // common type for the conditional operator.
        kc::CommandPtr root = parallel
                                  ? kc::CommandPtr(std::make_shared<kc::ParallelCommand>(children))
                                  : kc::CommandPtr(std::make_shared<kc::SerialCommand>(children));
        Watch(*root, log, "root");
        root->Execute();
        EXPECT_EQ(log.TakeText(), "broken:cancel next:exec root:complete");
    }
    // One logged exception for the serial pass and one for the parallel pass.
    EXPECT_EQ(capture->Count(engine::LogLevel::Exception), 2u);
}

// Gives the address of a stack frame. Two calls from the same lambda return the same address only
// when the stack is equally deep, which makes it a measure of nesting.
const void* FrameAddress() {
    return __builtin_frame_address(0);
}

// Runs 40000 children, an action and an empty command in turn. If every child's completion started
// the next child by a nested call, the last action would run far deeper than the first and the
// addresses would differ.
TEST(SerialCommandTest, AChainOfInstantChildrenRunsAtAConstantStackDepth) {
    constexpr int COUNT = 20000;
    std::vector<std::uintptr_t> depths;
    depths.reserve(COUNT);
    kc::CommandList children;
    for (int i = 0; i < COUNT; ++i) {
        children.push_back(std::make_shared<kc::SimpleCommand>(
            [&] { depths.push_back(reinterpret_cast<std::uintptr_t>(FrameAddress())); }));
        children.push_back(std::make_shared<kc::EmptyCommand>());
    }
    auto serial = std::make_shared<kc::SerialCommand>(children);
    EventLog log;
    Watch(*serial, log, "s");
    serial->Execute();
    EXPECT_EQ(log.Text(), "s:complete");
    // An assertion that stops the test, because front() and back() on an empty vector are
    // undefined.
    ASSERT_EQ(depths.size(), static_cast<std::size_t>(COUNT));
    EXPECT_EQ(depths.front(), depths.back());
}

// The same measure for 1000 inner serials, each holding an action and a parallel: the nesting
// inside one of them is allowed, but it must unwind before the next starts.
TEST(SerialCommandTest, NestedSerialsOfInstantChildrenDoNotNestPerChild) {
    std::vector<std::uintptr_t> depths;
    kc::CommandList outer;
    for (int i = 0; i < 1000; ++i) {
        outer.push_back(std::make_shared<kc::SerialCommand>(
            kc::CommandList{std::make_shared<kc::SimpleCommand>([&] {
                                depths.push_back(reinterpret_cast<std::uintptr_t>(FrameAddress()));
                            }),
                            std::make_shared<kc::ParallelCommand>(
                                kc::CommandList{std::make_shared<kc::EmptyCommand>()})}));
    }
    auto serial = std::make_shared<kc::SerialCommand>(outer);
    serial->Execute();
    ASSERT_EQ(depths.size(), 1000u);
    EXPECT_EQ(depths.front(), depths.back());
}

// The plain SerialCommand in the middle cannot be replayed even though its own child is trivial.
// The replay then halts: no completion, no cancel, and a single debug line.
TEST(ReplayTest, ASerialReplayStopsAtAChildThatIsNotReplayable) {
    engine::ScopedLogCapture capture;
    EventLog log;
    auto serial = std::make_shared<kc::SerialCommandEx>(kc::CommandList{
        std::make_shared<kc::EmptyCommandEx>(),
        std::make_shared<kc::SerialCommand>(kc::CommandList{std::make_shared<kc::EmptyCommand>()}),
        std::make_shared<kc::EmptyCommandEx>()});
    serial->Execute();
    // Watched after the first run, so that its completion stays out of the log and the empty text
    // speaks for the replay alone.
    Watch(*serial, log, "s");
    serial->Replay();
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(capture->Count(engine::LogLevel::Debug), 1u);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Debug,
                                  "[#Command] SerialCommandEx : Command not replayable!"));
}

TEST(ReplayTest, ReplayableTreesRunAgainAndComplete) {
    engine::ScopedLogCapture capture;
    EventLog log;
    auto inner = std::make_shared<kc::ParallelCommandEx>(kc::CommandList{
        std::make_shared<kc::LogCommandEx>("a"), std::make_shared<kc::EmptyCommandEx>()});
    auto serial = std::make_shared<kc::SerialCommandEx>(
        kc::CommandList{std::make_shared<kc::LogCommandEx>("b"), inner});
    serial->Execute();
    // Discards the lines of the first run; the two lines checked below are then those of the
    // replay, "b" from the serial and "a" from the nested parallel.
    capture->Clear();
    Watch(*serial, log, "s");
    serial->Replay();
    EXPECT_EQ(log.Text(), "s:complete");
    ASSERT_EQ(capture->lines.size(), 2u);
    EXPECT_EQ(capture->lines[0].message, "[#Command] b");
    EXPECT_EQ(capture->lines[1].message, "[#Command] a");
}

// Replay is called without an earlier Execute. The replayable child ends, but the plain one never
// counts as ended, so the parallel stays open.
TEST(ReplayTest, AParallelReplayWithAPlainChildNeverCompletes) {
    engine::ScopedLogCapture capture;
    EventLog log;
    auto parallel = std::make_shared<kc::ParallelCommandEx>(kc::CommandList{
        std::make_shared<kc::EmptyCommandEx>(), std::make_shared<kc::EmptyCommand>()});
    Watch(*parallel, log, "p");
    parallel->Replay();
    EXPECT_EQ(log.Text(), "");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Debug,
                                  "[#Command] ParallelCommandEx : Command not replayable!"));
    // The parallel has not ended, so its listeners are still attached; they are removed while the
    // log they write to still exists.
    parallel->ClearEvents();
}

}  // namespace

// An action given as a lambda is kept as it is: a mutable one keeps its state
// from run to run, an owning capture lives as long as the command holds the
// action, and a std::function (empty or not) still converts.
TEST(CompositeCommandTest, AnActionKeepsItsLambdaWithItsCapturesForAsLongAsTheCommandHoldsIt) {
    auto owned = std::make_shared<int>(0);
    // Observes the integer without owning it. Once `owned` has been moved into the lambda, the
    // lambda's capture is its sole owner.
    std::weak_ptr<int> watch = owned;
    std::vector<int> runs;
    auto serial = std::make_shared<kc::SerialCommand>();
    serial->AddAction([held = std::move(owned), &runs, count = 0]() mutable {
        *held += 1;
        // The first run gives 1 * 10 + 1 = 11 and the second 2 * 10 + 2 = 22. If each run worked
        // on a fresh copy of the lambda, `count` would start from 0 again and the second value
        // would be 12.
        runs.push_back(++count * 10 + *held);
    });
    // An empty function is accepted and runs as an action that does nothing, instead of throwing
    // std::bad_function_call, so it leaves no entry in `runs`.
    serial->AddAction(std::function<void()>{});
    serial->AddAction(std::function<void()>([&runs] { runs.push_back(-1); }));
    serial->Execute();
    serial->Execute();
    EXPECT_EQ(runs, (std::vector<int>{11, -1, 22, -1}));
    EXPECT_FALSE(watch.expired());
    // Destroying the command destroys the stored lambda and with it the last owner of the integer.
    serial.reset();
    EXPECT_TRUE(watch.expired());
}
