/*
 * Holds shared pointers to commands from the moment they are run until they report completion or
 * cancellation. Run subscribes Forget to both events, and CancelAll, which the destructor also
 * uses, ends whatever is still held.
 */
#include "board/rules/turn/RunningCommands.h"

#include <algorithm>
#include <utility>

using KeloDesignPatterns::Command::Command;
using KeloDesignPatterns::Command::CommandPtr;

RunningCommands::~RunningCommands() {
    CancelAll();
}

void RunningCommands::Run(const CommandPtr& command) {
    if (!command)
        return;
    _commands.push_back(command);
    // Subscribed before Execute, or a command that ends inside it would stay in the set.
    const auto forget = [this](Command& sender) { Forget(&sender); };
    command->CompleteEvent().Add(forget);
    command->CanceledEvent().Add(forget);
    command->Execute();
}

void RunningCommands::CancelAll() {
    // Taken out first: each cancel reports back through Forget.
    std::vector<CommandPtr> running = std::exchange(_commands, {});
    for (const CommandPtr& command : running)
        command->Cancel();
}

void RunningCommands::Forget(const Command* command) {
    auto found = std::find_if(_commands.begin(), _commands.end(),
                              [command](const CommandPtr& kept) { return kept.get() == command; });
    // Finds nothing during CancelAll, which has already emptied the set.
    if (found != _commands.end())
        _commands.erase(found);
}
