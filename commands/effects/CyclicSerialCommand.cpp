#include "commands/effects/CyclicSerialCommand.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "commands/core/SimpleCommand.h"
#include "engine/core/BlockPool.h"

void CyclicSerialCommand::AppendNextCycle(std::function<void()> addNextCycle) {
    // Weak: the action stands in this command's own list.
    std::weak_ptr<Command> weak = weak_from_this();
    AddCommand(engine::MakePooled<::SimpleCommand>([weak, addNextCycle = std::move(addNextCycle)] {
        auto self = std::static_pointer_cast<CyclicSerialCommand>(weak.lock());
        if (!self)
            return;
        self->DropFinishedChildren();
        addNextCycle();
    }));
}

void CyclicSerialCommand::DropFinishedChildren() {
    // This runs as the child at the terminated count; the children before it
    // have ended. It stays (the serial command holds it while it runs) and
    // becomes the first child, so the count that moves past it lands on the
    // first child of the next cycle.
    const auto finished = std::min(_subCommands.size(),
                                   static_cast<std::size_t>(std::max(0, _terminatedCommandCount)));
    _subCommands.erase(_subCommands.begin(),
                       _subCommands.begin() + static_cast<std::ptrdiff_t>(finished));
    _terminatedCommandCount = 0;
}
