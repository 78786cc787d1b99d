#pragma once

#include <functional>

#include "commands/core/Command.h"
#include "commands/core/SharedAction.h"

namespace KeloDesignPatterns::Command {

// A command made of child commands. Execute calls WillExecute (where
// subclasses build their children) and then ConcreteExecute (which starts them).
// The composite listens to both events of every child it starts and ends once
// its children have terminated, however they ended.
class CompositeCommand : public Command {
public:
    // The children, in order; the list may be empty but holds no nulls
    // (ArgumentNullException).
    explicit CompositeCommand(CommandList subCommands = {});

    // Appends a child (ArgumentNullException for null).
    void AddCommand(CommandPtr newCommand);
    // Appends a KeloDesignPatterns::Command::SimpleCommand running the action
    // (a lambda is kept as it is, in a pooled block: see SharedAction).
    void AddAction(SharedAction newAction);

    void Execute() override;
    // Also lets go of its children, which then report to nobody.
    void Abandon() override;

    const CommandList& SubCommands() const { return _subCommands; }
    // Children that terminated in the current run.
    int TerminatedCommandCount() const { return _terminatedCommandCount; }

protected:
    // Empty hook: subclasses build their children here with AddCommand and
    // AddAction, or complete at once.
    virtual void WillExecute() {}
    // Starts the children; empty in the base.
    virtual void ConcreteExecute() {}
    // The composite's handler for both events of every child it starts.
    virtual void OnSubcommandTerminated(Command& sender) = 0;

    // The composite's entry in a child's handler lists.
    HandlerId SubcommandHandlerId() const;
    // Adds OnSubcommandTerminated to both events of the child; the entry holds
    // this composite alive until the child ends.
    void SubscribeTo(Command& child);
    void UnsubscribeFrom(Command& child);
    // Executes a child inside the engine's guard. A child whose Execute threw
    // before it ended is cancelled, so the composite never waits on it forever.
    // The caller holds both this composite and the child alive for the call.
    void RunChild(Command& child);

    CommandList _subCommands;
    int _terminatedCommandCount = 0;

private:
    static void ChildTerminated(void* composite, Command& sender);
    static void ChildAbandoned(void* composite);
};

}  // namespace KeloDesignPatterns::Command
