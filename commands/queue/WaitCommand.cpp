#include "commands/queue/WaitCommand.h"

#include <cmath>
#include <utility>

#include "commands/queue/KeptCoroutineRunner.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "foundation/routines/CoroutineRunner.h"

namespace KeloDesignPatterns::Command {

namespace {

engine::Behaviour* RequireContext(const engine::Ref<engine::Behaviour>& context) {
    engine::Behaviour* live = context.Get();
    if (!live || live->IsDestroyRequested())
        throw engine::ArgumentException("Cannot provide null context.");
    return live;
}

bool CanHost(const engine::Behaviour* context) {
    return context && context->GetGameObject() && context->GetGameObject()->ActiveInHierarchy();
}

}  // namespace

WaitCommand::WaitCommand(float delay)
    : WaitCommand(engine::Ref<engine::Behaviour>(KeptCoroutineRunner::Get()), delay) {}

WaitCommand::WaitCommand(const engine::Ref<engine::Behaviour>& contextBehaviour, float delay)
    : _contextBehaviour(RequireContext(contextBehaviour)), _delay(delay) {}

void WaitCommand::Execute() {
    // A second Execute restarts the wait rather than running two.
    StopWait();
    // A wait of no time (or of no number of seconds at all) is over at once.
    if (_delay == 0.0f || std::isnan(_delay)) {
        OnComplete();
        return;
    }
    engine::Behaviour* context = _contextBehaviour.Get();
    if (!CanHost(context)) {
        OnComplete();
        return;
    }
    CommandDriver::Token token = _driver.Begin(SharedSelf(), [this] { FinishWait(); });
    engine::RoutineHandle started =
        context->StartRoutine(WaitRoutine(this, std::move(token), _delay));
    // One that ended inside the call may have been followed by a new run already.
    if (!started.IsDone())
        _coroutine = std::move(started);
}

engine::Routine WaitCommand::WaitRoutine(WaitCommand* self, CommandDriver::Token token,
                                         float delay) {
    co_await engine::WaitForSeconds{delay};
    // `self` lives as long as the token.
    if (token.Finish())
        self->FinishWait();
}

void WaitCommand::FinishWait() {
    _coroutine = {};
    OnComplete();
}

void WaitCommand::StopWait() {
    _driver.End();
    if (_coroutine.IsValid() && _contextBehaviour)
        _coroutine.Stop();
    _coroutine = {};
}

void WaitCommand::Cancel() {
    StopWait();
    Command::Cancel();
}

}  // namespace KeloDesignPatterns::Command
