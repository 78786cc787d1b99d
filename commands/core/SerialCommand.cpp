#include "commands/core/SerialCommand.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Guard.h"

namespace KeloDesignPatterns::Command {

SerialCommand::SerialCommand(CommandList subCommands) : CompositeCommand(std::move(subCommands)) {}

void SerialCommand::ConcreteExecute() {
    ++_run;
    _terminatedCommandCount = 0;
    if (_subCommands.empty()) {
        OnComplete();
        return;
    }
    Advance();
}

void SerialCommand::OnSubcommandTerminated(Command& sender) {
    std::shared_ptr<Command> keepAlive = weak_from_this().lock();
    UnsubscribeFrom(sender);
    ++_terminatedCommandCount;
    Advance();
}

void SerialCommand::Advance() {
    // A child may drop the last other reference to this command while it runs.
    std::shared_ptr<Command> keepAlive = weak_from_this().lock();
    _loop.Run([this] { StartNextOrComplete(); });
}

void SerialCommand::StartNextOrComplete() {
    const auto position = static_cast<std::size_t>(_terminatedCommandCount);
    if (position >= _subCommands.size()) {
        OnComplete();
        return;
    }
    // Held here: cancelling this command empties the list while the child runs.
    CommandPtr child = _subCommands[position];
    if (child->IsRaising()) {
        // The same child again, still telling of its last run: it starts once
        // that event is over, or the listener added now would be dropped with it.
        std::weak_ptr<Command> self = weak_from_this();
        const unsigned run = _run;
        child->CallAfterEvent([self, run] {
            auto serial = std::static_pointer_cast<SerialCommand>(self.lock());
            if (serial && serial->_run == run)
                serial->Advance();
        });
        return;
    }
    SubscribeTo(*child);
    RunChild(*child);
}

void SerialCommand::Cancel() {
    std::shared_ptr<Command> keepAlive = weak_from_this().lock();
    ++_run;
    _loop.DropPending();
    const auto first = std::min(_subCommands.size(),
                                static_cast<std::size_t>(std::max(0, _terminatedCommandCount)));
    // A copy: a child's cancel listeners may change this command's list.
    CommandList remaining(_subCommands.begin() + static_cast<std::ptrdiff_t>(first),
                          _subCommands.end());
    for (const CommandPtr& child : remaining) {
        UnsubscribeFrom(*child);
        engine::Guarded("Command.Cancel", [&] { child->Cancel(); });
    }
    _subCommands.clear();
    Command::Cancel();
}

}  // namespace KeloDesignPatterns::Command
