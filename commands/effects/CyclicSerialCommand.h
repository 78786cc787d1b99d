#pragma once

#include <functional>

#include "commands/core/SerialCommand.h"

// A serial command that repeats a cycle of children until it is cancelled (an
// endless pulse or shake). The last child of each cycle is an action that
// appends the next cycle to the same command. When that action runs it also
// lets go of the children already run, so an animation that repeats for hours
// holds one cycle of children, never a growing list, and ends at the same stack
// depth however long it ran.
class CyclicSerialCommand : public KeloDesignPatterns::Command::SerialCommand {
public:
    using SerialCommand::SerialCommand;

protected:
    // Appends the action that, when reached, forgets the children run so far
    // and calls `addNextCycle` (which appends the next cycle's children and, to
    // go on, calls AppendNextCycle again).
    void AppendNextCycle(std::function<void()> addNextCycle);

private:
    void DropFinishedChildren();
};
