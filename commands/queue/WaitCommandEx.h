#pragma once

#include "commands/core/IReplayable.h"
#include "commands/queue/WaitCommand.h"

namespace KeloDesignPatterns::Command {

// A WaitCommand that can be replayed: a replay waits again.
class WaitCommandEx : public WaitCommand, public IReplayable {
public:
    explicit WaitCommandEx(float delay) : WaitCommand(delay) {}

    void Replay() override { WaitCommand::Execute(); }
};

}  // namespace KeloDesignPatterns::Command
