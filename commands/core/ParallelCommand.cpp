#include "commands/core/ParallelCommand.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Guard.h"

namespace KeloDesignPatterns::Command {

ParallelCommand::ParallelCommand(CommandList subCommands)
    : CompositeCommand(std::move(subCommands)) {
    _completedCommands.reserve(_subCommands.size());
}

void ParallelCommand::ConcreteExecute() {
    if (_subCommands.empty()) {
        OnComplete();
        return;
    }
    std::shared_ptr<Command> keepAlive = weak_from_this().lock();
    _terminatedCommandCount = 0;
    // A new run starts with no terminated children, so a cancel during it
    // reaches every child still running.
    _completedCommands.clear();
    // Children are mostly added after construction: room for all at once.
    _completedCommands.reserve(_subCommands.size());
    const unsigned run = ++_run;
    // The length is read anew at every step: a child may append others.
    for (std::size_t i = 0; i < _subCommands.size() && run == _run; ++i) {
        CommandPtr child = _subCommands[i];
        SubscribeTo(*child);
        RunChild(*child);
    }
}

void ParallelCommand::OnSubcommandTerminated(Command& sender) {
    std::shared_ptr<Command> keepAlive = weak_from_this().lock();
    UnsubscribeFrom(sender);
    ++_terminatedCommandCount;
    _completedCommands.push_back(&sender);
    if (static_cast<std::size_t>(_terminatedCommandCount) == _subCommands.size())
        OnComplete();
}

bool ParallelCommand::HasTerminated(const Command* child) const {
    return std::find(_completedCommands.begin(), _completedCommands.end(), child) !=
           _completedCommands.end();
}

void ParallelCommand::Cancel() {
    std::shared_ptr<Command> keepAlive = weak_from_this().lock();
    ++_run;
    CommandList open;
    for (const CommandPtr& child : _subCommands) {
        if (!HasTerminated(child.get()))
            open.push_back(child);
    }
    for (const CommandPtr& child : open) {
        UnsubscribeFrom(*child);
        engine::Guarded("Command.Cancel", [&] { child->Cancel(); });
    }
    _subCommands.clear();
    Command::Cancel();
}

}  // namespace KeloDesignPatterns::Command
