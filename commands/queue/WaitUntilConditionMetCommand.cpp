#include "commands/queue/WaitUntilConditionMetCommand.h"

#include <utility>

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
    StopPoll();
    CoroutineRunner* runner = CoroutineRunner::Instance();
    if (!runner) {
        Command::Cancel();
        return;
    }
    CommandDriver::Token token = _driver.Begin(SharedSelf(), [this] { EndPoll(false); });
    engine::RoutineHandle started = runner->StartRoutine(PollRoutine(this, std::move(token)));
    // One that ended inside the call may have been followed by a new run already.
    if (!started.IsDone())
        _currentRoutine = std::move(started);
}

engine::Routine WaitUntilConditionMetCommand::PollRoutine(WaitUntilConditionMetCommand* self,
                                                          CommandDriver::Token token) {
    while (true) {
        bool met = false;
        const bool tested = engine::Guarded("WaitUntilConditionMetCommand condition",
                                            [&] { met = self->_satisfyingExitCondition(); });
        if (!tested || met) {
            if (token.Finish())
                self->EndPoll(tested);
            co_return;
        }
        co_await engine::NextFrame{};
    }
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
