#pragma once

#include <functional>

#include "commands/core/Command.h"
#include "commands/core/CommandDriver.h"
#include "engine/core/Routine.h"

namespace KeloUtilities {
class CoroutineRunner;
}

namespace KeloDesignPatterns::Command {

// Completes the first time its condition holds: tested inside Execute, then
// once per frame by a routine on the CoroutineRunner. Cancel stops the polling.
//
// The command is cancelled, not completed, when the condition can no longer be
// tested: the condition threw (logged by the engine's guard), the runner went
// while it polled (on the next frame), or there is no runner at all (the
// application quits).
class WaitUntilConditionMetCommand : public Command {
public:
    // ArgumentNullException when no condition is given.
    explicit WaitUntilConditionMetCommand(std::function<bool()> inCondition);

    void Execute() override;
    void Cancel() override;

    bool IsPolling() const { return _driver.IsRunning(); }

protected:
    // Execute for a subclass that has just tested the condition itself and
    // found it unmet: the polling starts without a second test, so the first
    // poll is on the next frame, as after Execute.
    void ExecuteUnmet();

private:
    // Stops a running poll; cancels the wait when there is no runner to poll on.
    KeloUtilities::CoroutineRunner* StopPollAndFindRunner();
    void StartPoll(KeloUtilities::CoroutineRunner& runner);
    static engine::Routine PollRoutine(WaitUntilConditionMetCommand* self,
                                       CommandDriver::Token token);
    // Runs the condition inside the engine's guard; false when it threw.
    bool TestCondition(bool& met);
    void EndPoll(bool conditionMet);
    void StopPoll();

    std::function<bool()> _satisfyingExitCondition;
    engine::RoutineHandle _currentRoutine;
    CommandDriver _driver;
};

}  // namespace KeloDesignPatterns::Command
