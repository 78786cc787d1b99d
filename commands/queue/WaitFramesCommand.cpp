#include "commands/queue/WaitFramesCommand.h"

#include <utility>

#include "foundation/routines/CoroutineRunner.h"

namespace KeloDesignPatterns::Command {

using KeloUtilities::CoroutineRunner;

WaitFramesCommand::WaitFramesCommand(int frames) : _frames(frames) {}

void WaitFramesCommand::Execute() {
    StopWait();
    if (_frames == 0) {
        OnComplete();
        return;
    }
    CoroutineRunner* runner = CoroutineRunner::Instance();
    if (!runner) {
        // Nothing can count frames while the application quits.
        OnComplete();
        return;
    }
    CommandDriver::Token token = _driver.Begin(SharedSelf(), [this] { FinishWait(); });
    // Its first step runs inside this call: a negative count completes here.
    engine::RoutineHandle started =
        runner->StartRoutine(FramesRoutine(this, std::move(token), _frames));
    // One that ended inside the call may have been followed by a new run already.
    if (!started.IsDone())
        _coroutine = std::move(started);
}

engine::Routine WaitFramesCommand::FramesRoutine(WaitFramesCommand* self,
                                                 CommandDriver::Token token, int frames) {
    for (int i = 0; i < frames; ++i)
        co_await engine::NextFrame{};
    if (token.Finish())
        self->FinishWait();
}

void WaitFramesCommand::FinishWait() {
    _coroutine = {};
    OnComplete();
}

void WaitFramesCommand::StopWait() {
    _driver.End();
    if (_coroutine.IsValid() && CoroutineRunner::InScene())
        _coroutine.Stop();
    _coroutine = {};
}

void WaitFramesCommand::Cancel() {
    StopWait();
    Command::Cancel();
}

}  // namespace KeloDesignPatterns::Command
