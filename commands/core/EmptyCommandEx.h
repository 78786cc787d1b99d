#pragma once

#include "commands/core/EmptyCommand.h"
#include "commands/core/IReplayable.h"

namespace KeloDesignPatterns::Command {

// An EmptyCommand that can be replayed: a replay completes at once.
class EmptyCommandEx : public EmptyCommand, public IReplayable {
public:
    EmptyCommandEx() = default;

    void Replay() override { OnComplete(); }
};

}  // namespace KeloDesignPatterns::Command
