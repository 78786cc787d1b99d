/*
 * Replays children one at a time, with the terminated count as the position of the next one.
 * ReplayNextOrComplete subscribes to that child and starts it; OnSubcommandReplayed raises the
 * count and asks the loop for another step. A child that ends inside its own Replay only marks
 * that step pending, so instant children do not deepen the stack.
 */
#include "commands/core/SerialCommandEx.h"

#include <memory>
#include <utility>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace KeloDesignPatterns::Command {

HandlerId SerialCommandEx::ReplayHandlerId() const {
    return HandlerId::Of<&SerialCommandEx::OnSubcommandReplayed>(this);
}

SerialCommandEx::SerialCommandEx(CommandList subCommands) : SerialCommand(std::move(subCommands)) {}

void SerialCommandEx::Replay() {
    _terminatedCommandCount = 0;
    if (_subCommands.empty()) {
        OnComplete();
        return;
    }
    // The loop is a member and touches its flags after each step, so this command must outlive
    // Run.
    std::shared_ptr<Command> keepAlive = weak_from_this().lock();
    _replayLoop.Run([this] { ReplayNextOrComplete(); });
}

void SerialCommandEx::OnSubcommandReplayed(Command& sender) {
    std::shared_ptr<Command> keepAlive = weak_from_this().lock();
    sender.CompleteEvent().Remove(ReplayHandlerId());
    ++_terminatedCommandCount;
    _replayLoop.Run([this] { ReplayNextOrComplete(); });
}

void SerialCommandEx::ReplayNextOrComplete() {
    const auto position = static_cast<std::size_t>(_terminatedCommandCount);
    // With two children, counts 0 and 1 start a child and 2 completes.
    if (position >= _subCommands.size()) {
        OnComplete();
        return;
    }
    CommandPtr child = _subCommands[position];
    auto* replayable = dynamic_cast<IReplayable*>(child.get());
    if (!replayable) {
        engine::Log::Debug("[#Command] SerialCommandEx : Command not replayable!");
        return;
    }
    auto self = std::static_pointer_cast<SerialCommandEx>(SharedSelf());
    child->CompleteEvent().Add(ReplayHandlerId(),
                               [self](Command& sender) { self->OnSubcommandReplayed(sender); });
    engine::Guarded("Command.Replay", [&] { replayable->Replay(); });
}

}  // namespace KeloDesignPatterns::Command
