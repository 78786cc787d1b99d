#pragma once

#include "commands/core/Command.h"

namespace KeloDesignPatterns::Command {

// Completes at once. The board's break routine reads an attacker's break
// animation of this type (or one derived from it) as "no animation offered".
class EmptyCommand : public Command {
public:
    EmptyCommand() = default;

    void Execute() override;
};

}  // namespace KeloDesignPatterns::Command
