#pragma once

#include "commands/core/Command.h"
#include "commands/core/CommandDriver.h"
#include "engine/core/Routine.h"

namespace KeloDesignPatterns::Command {

// Completes on the N-th frame after Execute, counted by a routine on the
// CoroutineRunner. A count of 0 or less completes inside Execute. Should the
// runner go while it counts, the command completes on the next frame.
class WaitFramesCommand : public Command {
public:
    explicit WaitFramesCommand(int frames);

    void Execute() override;
    void Cancel() override;

    int Frames() const { return _frames; }

private:
    static engine::Routine FramesRoutine(WaitFramesCommand* self, CommandDriver::Token token,
                                         int frames);
    void FinishWait();
    void StopWait();

    int _frames;
    engine::RoutineHandle _coroutine;
    CommandDriver _driver;
};

}  // namespace KeloDesignPatterns::Command
