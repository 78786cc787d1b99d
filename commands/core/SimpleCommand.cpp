#include "commands/core/SimpleCommand.h"

#include <utility>

#include "engine/core/Guard.h"

namespace {

void RunAction(const std::function<void()>& action, const char* where) {
    if (!action)
        return;
    // A copy: the action may cancel its own command, which forgets the original.
    std::function<void()> running = action;
    engine::Guarded(where, running);
}

}  // namespace

namespace KeloDesignPatterns::Command {

SimpleCommand::SimpleCommand(std::function<void()> inMethod) : _simpleMethod(std::move(inMethod)) {}

void SimpleCommand::Execute() {
    RunAction(_simpleMethod, "SimpleCommand");
    OnComplete();
}

void SimpleCommand::Cancel() {
    _simpleMethod = nullptr;
    Command::Cancel();
}

}  // namespace KeloDesignPatterns::Command

SimpleCommand::SimpleCommand(std::function<void()> inMethod) : _simpleMethod(std::move(inMethod)) {}

void SimpleCommand::Execute() {
    RunAction(_simpleMethod, "SimpleCommand");
    OnComplete();
}
