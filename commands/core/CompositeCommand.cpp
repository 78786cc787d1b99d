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

void CompositeCommand::AddAction(std::function<void()> newAction) {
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
    // holding this composite alive (until the child ends) is enough. The others
    // capture only the plain pointer, which fits std::function's own storage.
    std::shared_ptr<Command> self = SharedSelf();
    CompositeCommand* composite = this;
    const HandlerId id = SubcommandHandlerId();
    auto terminated = [composite](Command& sender) { composite->OnSubcommandTerminated(sender); };
    auto abandon = [composite] { composite->Abandon(); };
    child.CompleteEvent().Add(id, terminated, abandon, std::move(self));
    child.CanceledEvent().Add(id, terminated, abandon);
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
    // The child's handler may be the last owner of this composite.
    std::shared_ptr<Command> keepAlive = weak_from_this().lock();
    std::shared_ptr<Command> keepChild = child.weak_from_this().lock();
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
