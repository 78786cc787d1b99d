#pragma once

#include <vector>

#include "commands/core/CompositeCommand.h"
#include "engine/core/BlockPool.h"

namespace KeloDesignPatterns::Command {

// Starts all its children at once and completes when every one of them has
// completed or been cancelled (at once when it has none). It starts the
// children it holds when it starts, and those a child appends during its own
// Execute; it completes only when the terminated count reaches the length of
// its list, so children are given to it before it executes.
class ParallelCommand : public CompositeCommand {
public:
    explicit ParallelCommand(CommandList subCommands = {});

    // Cancels the children that have not terminated, in list order, empties the
    // child list and raises the cancel event.
    void Cancel() override;

protected:
    void ConcreteExecute() override;
    void OnSubcommandTerminated(Command& sender) override;

private:
    bool HasTerminated(const Command* child) const;

    // The children that terminated in this run, in the order they did; for
    // identity only.
    // Parallels come and go by the hundred a turn: the list's room is recycled.
    std::vector<const Command*, engine::PoolAllocator<const Command*>> _completedCommands;
    // Changes whenever a run starts or is cancelled, so a start loop stops when
    // a child cancels or restarts this command.
    unsigned _run = 0;
};

}  // namespace KeloDesignPatterns::Command
