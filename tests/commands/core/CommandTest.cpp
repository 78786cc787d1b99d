/*
 * Checks how commands raise their completion and cancel events, and how the small commands built
 * on them behave. Much of it reads an event log: a deferred command writes when it is executed and
 * completes when the test calls Finish, while Watch adds handlers that write the outcome under a
 * given name. Since raising either event empties both handler lists, a command has to be watched
 * again before a second run can be heard. Text leaves the log as it is and TakeText empties it, so
 * an expected string may include what earlier steps wrote. The remaining tests cover who keeps
 * commands, handlers and actions alive while they run.
 */
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "commands/core/EmptyCommand.h"
#include "commands/core/LogCommand.h"
#include "commands/core/SimpleCommand.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "tests/commands/CommandTestSupport.h"
#include "tests/support/ExpectLog.h"

namespace kc = KeloDesignPatterns::Command;
using solvane::testing::DeferredCommand;
using solvane::testing::EventLog;
using solvane::testing::Watch;

namespace {

// The bodies are empty because the methods are never called: they just supply two distinct
// operations from which handler ids are made.
struct Receiver {
    void OnA(kc::Command&) {}
    void OnB(kc::Command&) {}
};

TEST(CommandEventTest, HandlersAreKnownByReceiverAndOperationAndTheLatestEqualOneGoesFirst) {
    EventLog log;
    kc::CommandEvent event;
    Receiver first;
    Receiver second;
    const auto firstA = kc::HandlerId::Of<&Receiver::OnA>(&first);
    event.Add(firstA, [&](kc::Command&) { log.Add("a1"); });
    event.Add(kc::HandlerId::Of<&Receiver::OnB>(&first), [&](kc::Command&) { log.Add("b"); });
    event.Add(kc::HandlerId::Of<&Receiver::OnA>(&second), [&](kc::Command&) { log.Add("other"); });
    // An equal id does not replace the earlier entry. The event now holds four entries, two of
    // them under this id, so the first removal leaves three with the id still present, the second
    // leaves two without it, and the third finds nothing.
    event.Add(firstA, [&](kc::Command&) { log.Add("a2"); });

    EXPECT_NE(firstA, kc::HandlerId::Of<&Receiver::OnB>(&first));
    EXPECT_NE(firstA, kc::HandlerId::Of<&Receiver::OnA>(&second));
    EXPECT_TRUE(event.Remove(firstA));
    EXPECT_EQ(event.Count(), 3u);
    EXPECT_TRUE(event.Contains(firstA));
    EXPECT_TRUE(event.Remove(firstA));
    EXPECT_FALSE(event.Remove(firstA));
    EXPECT_FALSE(event.Contains(firstA));
    EXPECT_EQ(event.Count(), 2u);

    // Adding without an id hands back one made for the entry, which is good for a single removal.
    const auto plain = event.Add([&](kc::Command&) { log.Add("plain"); });
    EXPECT_TRUE(event.Remove(plain));
    EXPECT_FALSE(event.Remove(plain));
    // An empty function is refused when it is added rather than failing later, when the event is
    // raised.
    EXPECT_THROW(event.Add(kc::CommandCompleteHandler{}), engine::ArgumentNullException);
}

TEST(CommandTest, EventsStartEmptyAndEitherEventEmptiesBothLists) {
    EventLog log;
    auto command = std::make_shared<DeferredCommand>(log, "c");
    EXPECT_FALSE(command->CompleteEvent().HasHandlers());
    EXPECT_FALSE(command->CanceledEvent().HasHandlers());

    Watch(*command, log, "c");
    command->Execute();
    command->Finish();
    // The second Finish and the Cancel after it find no handlers left, so the log ends with one
    // completion.
    command->Finish();
    command->Cancel();
    EXPECT_EQ(log.Text(), "c:exec c:complete");
    EXPECT_FALSE(command->CompleteEvent().HasHandlers());
    EXPECT_FALSE(command->CanceledEvent().HasHandlers());

    // Cancelled first: the completion handlers are gone too.
    Watch(*command, log, "again");
    command->Cancel();
    command->Finish();
    EXPECT_EQ(log.TakeText(), "c:exec c:complete again:cancel");
}

TEST(CommandTest, HandlersRunInOrderAndOnesAddedWhileRaisingAreDropped) {
    EventLog log;
    auto command = std::make_shared<DeferredCommand>(log, "c");
    command->CompleteEvent().Add([&](kc::Command& sender) {
        log.Add("first");
        // Added to the list that is being raised: it runs neither in this round nor in the next
        // Finish, because the lists are empty once the raise is over.
        sender.CompleteEvent().Add([&](kc::Command&) { log.Add("late"); });
    });
    command->CompleteEvent().Add([&](kc::Command&) { log.Add("second"); });
    command->Finish();
    EXPECT_EQ(log.TakeText(), "first second");
    EXPECT_FALSE(command->CompleteEvent().HasHandlers());
    command->Finish();
    EXPECT_EQ(log.TakeText(), "");
}

// Finish itself returns normally: the exception is caught around the one handler, logged, and the
// next handler gets its turn.
TEST(CommandTest, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Exception,
                                         "Command event handler: listener broke");
    engine::ScopedLogCapture capture;
    EventLog log;
    auto command = std::make_shared<DeferredCommand>(log, "c");
    command->CompleteEvent().Add([](kc::Command&) { throw std::runtime_error("listener broke"); });
    command->CompleteEvent().Add([&](kc::Command&) { log.Add("heard"); });
    command->Finish();
    EXPECT_EQ(log.Text(), "heard");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "listener broke"));
}

TEST(CommandTest, TheLastOwnerMayBeAHandlerThatDropsItWhileTheEventIsRaised) {
    EventLog log;
    auto command = std::make_shared<DeferredCommand>(log, "c");
    std::weak_ptr<kc::Command> watch = command;
    // Taken before the shared pointer is moved away, because afterwards the test has no owner left
    // through which to reach the command.
    auto* raw = command.get();
    // The only owner is a handler's capture, released while the event runs.
    auto holder = std::make_shared<std::shared_ptr<kc::Command>>(std::move(command));
    raw->CompleteEvent().Add([holder, &log](kc::Command&) {
        holder->reset();
        log.Add("dropped");
    });
    raw->CompleteEvent().Add([&log](kc::Command&) { log.Add("after"); });
    // From here the command is kept alive by its own handler: the event holds the handler, the
    // handler holds the holder, and that holds the command. The first handler breaks this ring in
    // the middle of the raise, yet the second must still run, so the raise may not depend on the
    // command having an owner outside.
    holder.reset();
    raw->Finish();
    EXPECT_EQ(log.Text(), "dropped after");
    EXPECT_TRUE(watch.expired());
}

// How an entry lets go of the owner it was given with its handler.
TEST(CommandEventTest, AnEntrysOwnerLivesUntilTheEntryIsRaisedRemovedOrAbandoned) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture and receive what
        // they need as arguments.
        void (*end)(DeferredCommand& command, kc::HandlerId id);
        bool heard;
        bool abandonedTold;
    };
    const Case cases[] = {
        {"completed", [](DeferredCommand& c, kc::HandlerId) { c.Finish(); }, true, false},
        {"cancelled", [](DeferredCommand& c, kc::HandlerId) { c.Cancel(); }, false, false},
        {"removed", [](DeferredCommand& c, kc::HandlerId id) { c.CompleteEvent().Remove(id); },
         false, false},
        {"abandoned", [](DeferredCommand& c, kc::HandlerId) { c.Abandon(); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventLog log;
        auto command = std::make_shared<DeferredCommand>(log, "c");
        Receiver receiver;
        const auto id = kc::HandlerId::Of<&Receiver::OnA>(&receiver);
        auto owner = std::make_shared<int>(5);
        std::weak_ptr<int> watch = owner;
        bool ownerAliveInHandler = false;
        bool told = false;
        // The owner is moved in, which leaves the entry as its sole holder; the weak pointer can
        // then show exactly when the entry lets go. Both lambdas record whether the owner was
        // alive when they ran, so a true result proves the call and the lifetime together.
        command->CompleteEvent().Add(
            id, [&](kc::Command&) { ownerAliveInHandler = !watch.expired(); },
            [&] { told = !watch.expired(); }, std::move(owner));
        EXPECT_FALSE(watch.expired());

        c.end(*command, id);
        EXPECT_EQ(ownerAliveInHandler, c.heard);
        EXPECT_EQ(told, c.abandonedTold) << "an abandoned receiver is told while its owner lives";
        // However the entry ended, nothing may hold on to its owner afterwards.
        EXPECT_TRUE(watch.expired());
        EXPECT_FALSE(command->CompleteEvent().HasHandlers());
    }
}

// Two classes share a name, one in the command namespace and one at global scope, and differ after
// a cancel: the first drops its action, so its counter stays at 1, while the other runs again and
// reaches 2.
TEST(SimpleCommandTest, BothKindsRunTheirActionAndCompleteButOnlyTheFrameworksForgetsItOnCancel) {
    int framework = 0;
    int game = 0;
    auto namespaced = std::make_shared<kc::SimpleCommand>([&] { ++framework; });
    auto topLevel = std::make_shared<::SimpleCommand>([&] { ++game; });
    EventLog log;
    Watch(*namespaced, log, "ns");
    Watch(*topLevel, log, "top");
    namespaced->Execute();
    topLevel->Execute();
    EXPECT_EQ(log.TakeText(), "ns:complete top:complete");

    // The first run has already emptied the handler lists, so cancelling adds nothing to the log
    // and the counters alone tell the two apart.
    namespaced->Cancel();
    topLevel->Cancel();
    namespaced->Execute();
    topLevel->Execute();
    EXPECT_EQ(framework, 1);
    EXPECT_EQ(game, 2);

    // No action at all is allowed.
    auto empty = std::make_shared<kc::SimpleCommand>();
    Watch(*empty, log, "empty");
    empty->Execute();
    EXPECT_EQ(log.Text(), "empty:complete");
}

TEST(SimpleCommandTest, AnActionThatThrowsIsLoggedAndTheCommandStillCompletes) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Exception, "SimpleCommand: step failed");
    engine::ScopedLogCapture capture;
    EventLog log;
    for (bool topLevel : {false, true}) {
        kc::CommandPtr command;
        auto action = [] { throw engine::InvalidOperationException("step failed"); };
        if (topLevel) {
            command = std::make_shared<::SimpleCommand>(action);
        } else {
            command = std::make_shared<kc::SimpleCommand>(action);
        }
        Watch(*command, log, "c");
        command->Execute();
    }
    EXPECT_EQ(log.Text(), "c:complete c:complete");
    // One exception line for each of the two classes, alongside the two completions above.
    EXPECT_EQ(capture->Count(engine::LogLevel::Exception), 2u);
}

// Copies a std::function makes of it: one whose captures are too large for the
// function's own storage would allocate on every copy.
struct CountedAction {
    int* copies;
    int* runs;
    char ballast[64] = {};
    CountedAction(int* copies, int* runs) : copies(copies), runs(runs) {}
    // Declaring a copy constructor suppresses the implicit move, so even std::move on this type
    // makes a counted copy. The counters are pointers so that copies add to the same totals.
    CountedAction(const CountedAction& other) : copies(other.copies), runs(other.runs) {
        ++*copies;
    }
    CountedAction& operator=(const CountedAction&) = delete;
    void operator()() const { ++*runs; }
};

TEST(SimpleCommandTest, RunningTheActionAgainAndAgainCopiesItNever) {
    struct Case {
        const char* name;
        kc::CommandPtr (*make)(CountedAction action);
    };
    const Case cases[] = {
        {"the framework's",
         [](CountedAction a) -> kc::CommandPtr {
             return std::make_shared<kc::SimpleCommand>(std::move(a));
         }},
        {"the plain one",
         [](CountedAction a) -> kc::CommandPtr {
             return std::make_shared<::SimpleCommand>(std::move(a));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int copies = 0;
        int runs = 0;
        kc::CommandPtr command = c.make(CountedAction(&copies, &runs));
        // Building the command already costs some copies, so that number is the baseline; what
        // counts is that three runs add none to it.
        const int copiesToBuild = copies;
        for (int i = 0; i < 3; ++i)
            command->Execute();
        EXPECT_EQ(runs, 3);
        EXPECT_EQ(copies, copiesToBuild);
    }
}

TEST(SimpleCommandTest, AnActionMayCancelItsOwnCommand) {
    EventLog log;
    std::shared_ptr<kc::SimpleCommand> command;
    // Captured by reference because the variable is still null when the lambda is made; a captured
    // copy would stay null, and the action could not reach its command.
    command = std::make_shared<kc::SimpleCommand>([&] {
        log.Add("run");
        // Cancelling makes this class forget its action while that action is still executing, so
        // the function has to survive until it returns. The cancel also clears the completion
        // handlers, which is why no completion follows in the log.
        command->Cancel();
        log.Add("still here");
    });
    Watch(*command, log, "c");
    command->Execute();
    EXPECT_EQ(log.Text(), "run c:cancel still here");
    command.reset();
}

TEST(LeafCommandTest, EmptyCompletesAtOnceAndLogWritesTheTaggedDebugLine) {
    engine::ScopedLogCapture capture;
    EventLog log;
    auto empty = std::make_shared<kc::EmptyCommand>();
    auto logCommand = std::make_shared<kc::LogCommand>("hello");
    Watch(*empty, log, "empty");
    Watch(*logCommand, log, "log");
    empty->Execute();
    logCommand->Execute();
    EXPECT_EQ(log.Text(), "empty:complete log:complete");
    // Fatal, since the next lines index the list. A count of one also shows that the empty command
    // logs nothing.
    ASSERT_EQ(capture->lines.size(), 1u);
    EXPECT_EQ(capture->lines[0].level, engine::LogLevel::Debug);
    EXPECT_EQ(capture->lines[0].message, "[#Command] hello");
}

}  // namespace
