#pragma once

#include "commands/queue/CommandQueue.h"

class TriggerVisualAnimationPhaseCommand;

// A visual's phase queue: its phase waits and starts, in batch order. The
// visual asks at every move it starts which phase comes next; the queue
// answers from its own list, without copying it.
class BoardItemVisualPhaseQueue final : public KeloDesignPatterns::Command::CommandQueue {
public:
    // The first phase start still waiting (the running command excluded), or null.
    const TriggerVisualAnimationPhaseCommand* NextTrigger() const;

    // Appends a phase wait or start that only this queue holds. Nothing else
    // can end such a step before its turn, so the queue does not listen to it
    // while it waits (AddCommand does, to take out a command ended early); it
    // listens when it starts the step, as for every command. A turn gives
    // every visual a few of these. ArgumentNullException for null.
    void AddStep(KeloDesignPatterns::Command::CommandPtr step);
};
