#include "commands/queue/CommandQueue.h"

#include <algorithm>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Guard.h"

namespace KeloDesignPatterns::Command {

CommandQueue::CommandQueue() : _core(std::make_shared<Core>()) {}

CommandQueue::~CommandQueue() {
    _core->alive = false;
    for (const CommandPtr& command : _queue)
        Detach(*command);
    if (_runningCommand)
        Detach(*_runningCommand);
}

CommandList CommandQueue::QueuedCommands() const {
    return CommandList(_queue.begin(), _queue.end());
}

HandlerId CommandQueue::AdvanceHandlerId() const {
    return HandlerId::Of<&CommandQueue::StartOneCommand>(this);
}

void CommandQueue::Attach(Command& command) {
    // Both entries are always added, taken and removed together, so one of them
    // holding the core is enough; the handlers capture plain pointers only,
    // which fit std::function's own storage.
    Core* core = _core.get();
    auto advance = [core, this](Command& sender) {
        if (core->alive)
            StartOneCommand(&sender);
    };
    const HandlerId id = AdvanceHandlerId();
    if (!command.CompleteEvent().Contains(id))
        command.CompleteEvent().Add(id, advance, {}, _core);
    if (!command.CanceledEvent().Contains(id))
        command.CanceledEvent().Add(id, advance);
}

void CommandQueue::Detach(Command& command) {
    const HandlerId id = AdvanceHandlerId();
    command.CompleteEvent().Remove(id);
    command.CanceledEvent().Remove(id);
}

void CommandQueue::AddCommand(CommandPtr newCommand) {
    if (!newCommand)
        throw engine::ArgumentNullException("newCommand");
    // One entry per command, however often it is queued: the entry is renewed
    // when the command's turn comes.
    Attach(*newCommand);
    _queue.push_back(std::move(newCommand));
}

void CommandQueue::StartProcessingCommands() {
    if (!IsRunning())
        StartOneCommand(nullptr);
}

void CommandQueue::StartOneCommand(Command* sender) {
    if (sender) {
        Detach(*sender);
        if (sender != _runningCommand.get()) {
            // It ended before its turn: it leaves the queue, and the running
            // command (if any) keeps its place.
            RemoveWaiting(sender);
            return;
        }
        _runningCommand.reset();
    } else if (_runningCommand) {
        return;
    }
    RunQueue();
}

void CommandQueue::RunQueue() {
    std::shared_ptr<Core> core = _core;
    core->loop.Run([this, core] {
        if (core->alive)
            StartHead();
    });
}

void CommandQueue::StartHead() {
    if (_runningCommand || _queue.empty())
        return;
    if (_queue.front()->IsRaising()) {
        // Queued again and still telling of its last run: it starts once that
        // event is over, or the listener renewed now would be dropped with it.
        std::weak_ptr<Core> core = _core;
        _queue.front()->CallAfterEvent([core, this] {
            std::shared_ptr<Core> live = core.lock();
            if (live && live->alive && !_runningCommand)
                RunQueue();
        });
        return;
    }
    CommandPtr next = std::move(_queue.front());
    _queue.pop_front();
    _runningCommand = next;
    _logList.push_back(next);
    // Its lists may have been emptied while it waited.
    Attach(*next);
    std::weak_ptr<Core> core = _core;
    if (engine::Guarded("Command.Execute", [&] { next->Execute(); }))
        return;
    // Its Execute threw. If it has not ended, it is cancelled so the queue goes on.
    std::shared_ptr<Core> live = core.lock();
    if (!live || !live->alive || _runningCommand != next)
        return;
    engine::Guarded("Command.Cancel", [&] { next->Cancel(); });
    if (_runningCommand == next)
        StartOneCommand(next.get());
}

void CommandQueue::RemoveWaiting(const Command* command) {
    auto found = std::find_if(_queue.begin(), _queue.end(), [command](const CommandPtr& waiting) {
        return waiting.get() == command;
    });
    if (found != _queue.end())
        _queue.erase(found);
}

void CommandQueue::CancelAndClearCommands() {
    WaitingList dropped = std::move(_queue);
    _queue.clear();
    _logList.clear();
    _core->loop.DropPending();
    for (const CommandPtr& command : dropped)
        Detach(*command);
    if (!_runningCommand)
        return;
    CommandPtr running = std::move(_runningCommand);
    _runningCommand.reset();
    Detach(*running);
    engine::Guarded("Command.Cancel", [&] { running->Cancel(); });
}

}  // namespace KeloDesignPatterns::Command
