#pragma once

#include "commands/core/Command.h"
#include "commands/core/IReplayable.h"

namespace KeloDesignPatterns::Command {

// The base of replayable commands written from scratch: Execute does nothing;
// the work is in Replay.
class CommandEx : public Command, public IReplayable {
public:
    void Execute() override {}
    void Replay() override = 0;

protected:
    CommandEx() = default;
};

}  // namespace KeloDesignPatterns::Command
