#include "commands/queue/WaitUntilConditionMetCommand.h"

#include <utility>

#include "commands/queue/KeptCoroutineRunner.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Guard.h"
#include "foundation/routines/CoroutineRunner.h"

namespace KeloDesignPatterns::Command {

using KeloUtilities::CoroutineRunner;

WaitUntilConditionMetCommand::WaitUntilConditionMetCommand(std::function<bool()> inCondition)
    : _satisfyingExitCondition(std::move(inCondition)) {
    if (!_satisfyingExitCondition)
        throw engine::ArgumentNullException("inCondition");
}

void WaitUntilConditionMetCommand::Execute() {
    CoroutineRunner* runner = StopPollAndFindRunner();
    if (!runner)
        return;
    // The first test, here and now: a condition that already holds (or cannot
    // be tested) ends the command without a polling routine.
    bool met = false;
    if (!TestCondition(met) || met) {
        EndPoll(met);
        return;
    }
    StartPoll(*runner);
}

void WaitUntilConditionMetCommand::ExecuteUnmet() {
    if (CoroutineRunner* runner = StopPollAndFindRunner())
        StartPoll(*runner);
}

CoroutineRunner* WaitUntilConditionMetCommand::StopPollAndFindRunner() {
    StopPoll();
    CoroutineRunner* runner = KeptCoroutineRunner::Get();
    // Nothing can poll without a runner: the wait gives up.
    if (!runner)
        Command::Cancel();
    return runner;
}

void WaitUntilConditionMetCommand::StartPoll(CoroutineRunner& runner) {
    CommandDriver::Token token = _driver.Begin(SharedSelf(), [this] { EndPoll(false); });
    engine::RoutineHandle started = runner.StartRoutine(PollRoutine(this, std::move(token)));
    // One that ended inside the call may have been followed by a new run already.
    if (!started.IsDone())
        _currentRoutine = std::move(started);
}

engine::Routine WaitUntilConditionMetCommand::PollRoutine(WaitUntilConditionMetCommand* self,
                                                          CommandDriver::Token token) {
    // Execute made the first test.
    while (true) {
        co_await engine::NextFrame{};
        bool met = false;
        const bool tested = self->TestCondition(met);
        if (!tested || met) {
            if (token.Finish())
                self->EndPoll(tested);
            co_return;
        }
    }
}

bool WaitUntilConditionMetCommand::TestCondition(bool& met) {
    return engine::Guarded("WaitUntilConditionMetCommand condition",
                           [&] { met = _satisfyingExitCondition(); });
}

void WaitUntilConditionMetCommand::EndPoll(bool conditionMet) {
    _currentRoutine = {};
    if (conditionMet) {
        OnComplete();
    } else {
        Command::Cancel();
    }
}

void WaitUntilConditionMetCommand::StopPoll() {
    _driver.End();
    if (_currentRoutine.IsValid() && CoroutineRunner::InScene())
        _currentRoutine.Stop();
    _currentRoutine = {};
}

void WaitUntilConditionMetCommand::Cancel() {
    StopPoll();
    Command::Cancel();
}

}  // namespace KeloDesignPatterns::Command
