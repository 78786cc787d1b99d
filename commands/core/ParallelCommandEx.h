#pragma once

#include "commands/core/IReplayable.h"
#include "commands/core/ParallelCommand.h"

namespace KeloDesignPatterns::Command {

// A ParallelCommand that can be replayed: a replay replays every replayable
// child at once and completes when all of them have completed. A child that is
// not replayable is skipped with "[#Command] ParallelCommandEx : Command not
// replayable!" in the engine's debug log, and the replay then never completes.
class ParallelCommandEx : public ParallelCommand, public IReplayable {
public:
    explicit ParallelCommandEx(CommandList subCommands = {});

    void Replay() override;

protected:
    void OnSubcommandReplayed(Command& sender);

private:
    HandlerId ReplayHandlerId() const;
};

}  // namespace KeloDesignPatterns::Command
