#pragma once

#include "commands/core/Command.h"
#include "commands/core/CommandDriver.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace KeloDesignPatterns::Command {

// Completes a number of seconds of scaled time after it is executed (a pause
// that stops scaled time stops the wait), timed by a routine hosted by a
// behaviour: the process-wide CoroutineRunner unless another is given. A delay
// of exactly 0 completes inside Execute.
//
// A host that is gone (destroyed, or its object inactive) when the wait starts
// ends the wait at once; one that goes while the wait runs ends it on the next
// frame. Either way the command completes: its time is up with its host.
class WaitCommand : public Command {
public:
    // Hosted by the CoroutineRunner (made if needed); ArgumentException
    // "Cannot provide null context." when there is none (the application quits).
    explicit WaitCommand(float delay);
    // ArgumentException "Cannot provide null context." for a missing or
    // destroyed behaviour (pass a handle: a raw pointer to a destroyed behaviour
    // is no longer valid).
    WaitCommand(const engine::Ref<engine::Behaviour>& contextBehaviour, float delay);

    void Execute() override;
    void Cancel() override;

    float Delay() const { return _delay; }
    bool IsWaiting() const { return _driver.IsRunning(); }

private:
    static engine::Routine WaitRoutine(WaitCommand* self, CommandDriver::Token token, float delay);
    void FinishWait();
    void StopWait();

    engine::Ref<engine::Behaviour> _contextBehaviour;
    float _delay;
    engine::RoutineHandle _coroutine;
    CommandDriver _driver;
};

}  // namespace KeloDesignPatterns::Command
