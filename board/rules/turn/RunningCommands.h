#pragma once

#include <cstddef>
#include <vector>

#include "commands/core/Command.h"

// The timed sequences an owner has started and that have not ended yet. The
// owner's steps run inside those sequences, so the owner must not go before
// them: dropping the set (or CancelAll) cancels every sequence still running,
// and none of their later steps runs.
class RunningCommands {
public:
    RunningCommands() = default;
    ~RunningCommands();
    RunningCommands(const RunningCommands&) = delete;
    RunningCommands& operator=(const RunningCommands&) = delete;

    // Keeps the command until it completes or is cancelled, and executes it; a
    // command that ends inside Execute is forgotten at once.
    void Run(const KeloDesignPatterns::Command::CommandPtr& command);
    void CancelAll();
    // Room for `count` sequences at once, so that starting them allocates nothing.
    void Reserve(std::size_t count) { _commands.reserve(count); }
    std::size_t Count() const { return _commands.size(); }

private:
    void Forget(const KeloDesignPatterns::Command::Command* command);

    std::vector<KeloDesignPatterns::Command::CommandPtr> _commands;
};
