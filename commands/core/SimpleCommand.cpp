#include "commands/core/SimpleCommand.h"

#include <utility>

#include "engine/core/Guard.h"

namespace {

// The action may cancel its own command, which forgets it: the run holds it.
void RunAction(const KeloDesignPatterns::Command::SharedAction& action, const char* where) {
    action.Run(where);
}

}  // namespace

namespace KeloDesignPatterns::Command {

SimpleCommand::SimpleCommand(SharedAction inMethod) : _simpleMethod(std::move(inMethod)) {}

void SimpleCommand::Execute() {
    RunAction(_simpleMethod, "SimpleCommand");
    OnComplete();
}

void SimpleCommand::Cancel() {
    _simpleMethod.Reset();
    Command::Cancel();
}

}  // namespace KeloDesignPatterns::Command

SimpleCommand::SimpleCommand(KeloDesignPatterns::Command::SharedAction inMethod)
    : _simpleMethod(std::move(inMethod)) {}

void SimpleCommand::Execute() {
    RunAction(_simpleMethod, "SimpleCommand");
    OnComplete();
}
