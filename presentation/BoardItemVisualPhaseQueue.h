#pragma once

#include "commands/queue/CommandQueue.h"

class TriggerVisualAnimationPhaseCommand;

// A visual's phase queue: its phase waits and starts, in batch order, each
// added with AddStep (only this queue holds them). The visual asks at every
// move it starts which phase comes next; the queue answers from its own list,
// without copying it.
class BoardItemVisualPhaseQueue final : public KeloDesignPatterns::Command::CommandQueue {
public:
    // The first phase start still waiting (the running command excluded), or null.
    const TriggerVisualAnimationPhaseCommand* NextTrigger() const;
};
