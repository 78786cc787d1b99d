#pragma once

#include <string>
#include <utility>

#include "commands/core/IReplayable.h"
#include "commands/core/LogCommand.h"

namespace KeloDesignPatterns::Command {

// A LogCommand that can be replayed: a replay logs and completes again.
class LogCommandEx : public LogCommand, public IReplayable {
public:
    explicit LogCommandEx(std::string message) : LogCommand(std::move(message)) {}

    void Replay() override { LogCommand::Execute(); }
};

}  // namespace KeloDesignPatterns::Command
