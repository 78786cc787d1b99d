#pragma once

#include <functional>

#include "commands/core/Command.h"
#include "commands/core/SharedAction.h"

namespace KeloDesignPatterns::Command {

// Runs an action (if it has one) and completes, both inside Execute. This is the
// command CompositeCommand::AddAction wraps actions in. Cancelling it forgets
// the action, so a later Execute runs nothing.
//
// An action that throws is logged by the engine's guard and the command still
// completes, so the sequence it stands in goes on.
class SimpleCommand : public Command {
public:
    explicit SimpleCommand(SharedAction inMethod = {});

    void Execute() override;
    void Cancel() override;

private:
    SharedAction _simpleMethod;
};

}  // namespace KeloDesignPatterns::Command

// The game's own simple command (outside the framework's namespace): it runs its
// action and completes, like the framework's, but keeps its action when
// cancelled.
class SimpleCommand : public KeloDesignPatterns::Command::Command {
public:
    explicit SimpleCommand(KeloDesignPatterns::Command::SharedAction inMethod = {});

    void Execute() override;

private:
    KeloDesignPatterns::Command::SharedAction _simpleMethod;
};
