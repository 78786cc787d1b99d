#pragma once

#include <string>

#include "commands/core/Command.h"

namespace KeloDesignPatterns::Command {

// Writes "[#Command] " and its message to the engine's debug log, then completes.
class LogCommand : public Command {
public:
    explicit LogCommand(std::string message);

    void Execute() override;

    const std::string& Message() const { return _message; }

private:
    std::string _message;
};

}  // namespace KeloDesignPatterns::Command
