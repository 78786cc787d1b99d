#pragma once

#include "commands/core/CompositeCommand.h"
#include "commands/core/ReentrantLoop.h"

namespace KeloDesignPatterns::Command {

// Runs its children one after another: each starts when the one before it has
// completed or been cancelled, and the serial command completes after the last
// (at once when it has none). A child appended while it runs is run in turn if
// it is appended before the last child has ended.
//
// Children that end inside their own Execute do not nest: the next child is
// started once the current child's Execute has returned, so a chain of any
// length of instant children runs at a constant stack depth.
class SerialCommand : public CompositeCommand {
public:
    explicit SerialCommand(CommandList subCommands = {});

    // Cancels the running child and every child not yet started, in order,
    // empties the child list and raises the cancel event.
    void Cancel() override;

protected:
    void ConcreteExecute() override;
    void OnSubcommandTerminated(Command& sender) override;

private:
    void Advance();
    // Starts the child at the terminated count, or completes after the last.
    void StartNextOrComplete();

    ReentrantLoop _loop;
    // Changes whenever a run starts or is cancelled, so a start put off until a
    // child's event is over belongs to the run that put it off.
    unsigned _run = 0;
};

}  // namespace KeloDesignPatterns::Command
