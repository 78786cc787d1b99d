#pragma once

#include "commands/core/IReplayable.h"
#include "commands/core/ReentrantLoop.h"
#include "commands/core/SerialCommand.h"

namespace KeloDesignPatterns::Command {

// A SerialCommand that can be replayed: a replay replays its children one after
// another and completes after the last. A replay listens to completion only, so a
// child cancelled during it stops the replay; a child that is not replayable
// stops it too, with "[#Command] SerialCommandEx : Command not replayable!" in
// the engine's debug log (the replay then never completes).
class SerialCommandEx : public SerialCommand, public IReplayable {
public:
    explicit SerialCommandEx(CommandList subCommands = {});

    void Replay() override;

protected:
    void OnSubcommandReplayed(Command& sender);

private:
    HandlerId ReplayHandlerId() const;
    void ReplayNextOrComplete();

    ReentrantLoop _replayLoop;
};

}  // namespace KeloDesignPatterns::Command
