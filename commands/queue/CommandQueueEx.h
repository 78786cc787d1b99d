#pragma once

#include <memory>

#include "commands/core/ReentrantLoop.h"
#include "commands/queue/CommandQueue.h"

namespace KeloDesignPatterns::Command {

// A CommandQueue that can replay the commands it has run, one after another.
// Replays listen to completion only; the first logged command that is not
// replayable stops the replay, with "[#Command] Command not replayable!" in the
// engine's debug log (the message is also written for each such command when the
// replay is set up).
class CommandQueueEx : public CommandQueue {
public:
    // Keeps every command it starts: a replay runs them all again.
    CommandQueueEx();

    void ReplayCommands();

private:
    void ReplayOneCommand(Command* sender);
    void ReplayNext();
    HandlerId ReplayHandlerId() const;

    int _logListReplayCounter = 0;
    // Shared so that a replay step outlives a queue destroyed inside it.
    std::shared_ptr<ReentrantLoop> _replayLoop = std::make_shared<ReentrantLoop>();
};

}  // namespace KeloDesignPatterns::Command
