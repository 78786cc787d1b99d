/*
 * Replays the children of a parallel command and counts their completions. Replay subscribes to
 * each child just before starting it, since a child may complete inside its own Replay.
 * OnSubcommandReplayed then ends the command once the count equals the list's length.
 */
#include "commands/core/ParallelCommandEx.h"

#include <memory>
#include <utility>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace KeloDesignPatterns::Command {

HandlerId ParallelCommandEx::ReplayHandlerId() const {
    return HandlerId::Of<&ParallelCommandEx::OnSubcommandReplayed>(this);
}

ParallelCommandEx::ParallelCommandEx(CommandList subCommands)
    : ParallelCommand(std::move(subCommands)) {}

void ParallelCommandEx::Replay() {
    if (_subCommands.empty()) {
        OnComplete();
        return;
    }
    auto self = std::static_pointer_cast<ParallelCommandEx>(SharedSelf());
    // After a run of three children the count stands at 3; left there, the next completion would
    // make it 4 and never match.
    _terminatedCommandCount = 0;
    // A copy, because handlers that run during a child's Replay may change the list.
    const CommandList children = _subCommands;
    for (const CommandPtr& child : children) {
        auto* replayable = dynamic_cast<IReplayable*>(child.get());
        if (!replayable) {
            engine::Log::Debug("[#Command] ParallelCommandEx : Command not replayable!");
            continue;
        }
        child->CompleteEvent().Add(ReplayHandlerId(),
                                   [self](Command& sender) { self->OnSubcommandReplayed(sender); });
        engine::Guarded("Command.Replay", [&] { replayable->Replay(); });
    }
}

void ParallelCommandEx::OnSubcommandReplayed(Command& sender) {
    std::shared_ptr<Command> keepAlive = weak_from_this().lock();
    sender.CompleteEvent().Remove(ReplayHandlerId());
    ++_terminatedCommandCount;
    if (static_cast<std::size_t>(_terminatedCommandCount) == _subCommands.size())
        OnComplete();
}

}  // namespace KeloDesignPatterns::Command
