#include "commands/core/CompositeCommand.h"

#include <memory>
#include <utility>

#include "commands/core/SimpleCommand.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Guard.h"

namespace KeloDesignPatterns::Command {

CompositeCommand::CompositeCommand(CommandList subCommands) : _subCommands(std::move(subCommands)) {
    for (const CommandPtr& child : _subCommands) {
        if (!child)
            throw engine::ArgumentNullException("subCommands", "A child command cannot be null.");
    }
}

void CompositeCommand::AddCommand(CommandPtr newCommand) {
    if (!newCommand)
        throw engine::ArgumentNullException("newCommand");
    // Most composites get a handful of children one by one: room for them at
    // once instead of growing the list for every other one.
    if (_subCommands.capacity() == 0)
        _subCommands.reserve(4);
    _subCommands.push_back(std::move(newCommand));
}

void CompositeCommand::AddAction(SharedAction newAction) {
    AddCommand(engine::MakePooled<SimpleCommand>(std::move(newAction)));
}

void CompositeCommand::Execute() {
    WillExecute();
    ConcreteExecute();
}

HandlerId CompositeCommand::SubcommandHandlerId() const {
    return HandlerId::Of<&CompositeCommand::OnSubcommandTerminated>(this);
}

void CompositeCommand::SubscribeTo(Command& child) {
    // Both entries are always added, taken and removed together, so one of them
    // holding this composite alive (until the child ends) is enough. Every child
    // of every composite is wired here: plain function pointers, no
    // std::function to build.
    const HandlerId id = SubcommandHandlerId();
    child.CompleteEvent().AddDirect(id, this, &CompositeCommand::ChildTerminated,
                                    &CompositeCommand::ChildAbandoned, SharedSelf());
    child.CanceledEvent().AddDirect(id, this, &CompositeCommand::ChildTerminated,
                                    &CompositeCommand::ChildAbandoned);
}

void CompositeCommand::ChildTerminated(void* composite, Command& sender) {
    static_cast<CompositeCommand*>(composite)->OnSubcommandTerminated(sender);
}

void CompositeCommand::ChildAbandoned(void* composite) {
    static_cast<CompositeCommand*>(composite)->Abandon();
}

void CompositeCommand::Abandon() {
    std::shared_ptr<Command> keepAlive = weak_from_this().lock();
    Command::Abandon();
    CommandList children = std::move(_subCommands);
    _subCommands.clear();
    for (const CommandPtr& child : children)
        UnsubscribeFrom(*child);
}

void CompositeCommand::UnsubscribeFrom(Command& child) {
    const HandlerId id = SubcommandHandlerId();
    child.CompleteEvent().Remove(id);
    child.CanceledEvent().Remove(id);
}

void CompositeCommand::RunChild(Command& child) {
    // The caller holds this composite and the child for the call: the child's
    // handler may be the last other owner of either.
    if (engine::Guarded("Command.Execute", [&] { child.Execute(); }))
        return;
    const HandlerId id = SubcommandHandlerId();
    if (!child.CompleteEvent().Contains(id))
        return;
    engine::Guarded("Command.Cancel", [&] { child.Cancel(); });
    // A Cancel that threw before raising still must not leave this composite waiting.
    if (child.CompleteEvent().Contains(id))
        OnSubcommandTerminated(child);
}

}  // namespace KeloDesignPatterns::Command
