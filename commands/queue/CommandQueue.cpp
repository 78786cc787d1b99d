#include "commands/queue/CommandQueue.h"

#include <algorithm>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Guard.h"

namespace KeloDesignPatterns::Command {

CommandQueue::CommandQueue() : CommandQueue(LOG_CAPACITY) {}

CommandQueue::CommandQueue(std::size_t logCapacity)
    : _core(std::make_shared<Core>()), _logCapacity(logCapacity) {
    _core->queue = this;
}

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
    // holding the core is enough. Every command a queue runs is wired here:
    // plain function pointers to the core, no std::function to build.
    Core* core = _core.get();
    const HandlerId id = AdvanceHandlerId();
    if (!command.CompleteEvent().Contains(id))
        command.CompleteEvent().AddDirect(id, core, &CommandQueue::Advance, nullptr, _core);
    if (!command.CanceledEvent().Contains(id))
        command.CanceledEvent().AddDirect(id, core, &CommandQueue::Advance);
}

void CommandQueue::AttachFirst(Command& command) {
    // Before whatever subscribed while it ran: as if the queue had listened
    // from the start.
    const HandlerId id = AdvanceHandlerId();
    command.CompleteEvent().PrependDirect(id, _core.get(), &CommandQueue::Advance, _core);
    command.CanceledEvent().PrependDirect(id, _core.get(), &CommandQueue::Advance);
}

void CommandQueue::Advance(void* core, Command& sender) {
    auto* live = static_cast<Core*>(core);
    if (live->alive)
        live->queue->StartOneCommand(&sender);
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

void CommandQueue::AddStep(CommandPtr step) {
    if (!step)
        throw engine::ArgumentNullException("step");
    _queue.push_back(std::move(step));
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
    // A command may destroy the queue while it runs: the core outlives it here.
    std::shared_ptr<Core> core = _core;
    Core& live = *core;
    live.loop.Run([this, &live] {
        if (live.alive)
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
    Log(next);
    // A head no one listens to yet (a step added with no listener, whose lists
    // were emptied while it waited) is listened to only if it outlives its
    // Execute: most such heads end inside it, and their end is read from the
    // command instead of through a subscription made and dropped at once.
    const bool heardBefore =
        next->CompleteEvent().HasHandlers() || next->CanceledEvent().HasHandlers();
    if (heardBefore)
        Attach(*next);
    const unsigned endsBefore = next->EndCount();
    _runningUnheard = !heardBefore;
    _runningEndsAtStart = endsBefore;
    // The caller (RunQueue) keeps the core alive for as long as this runs.
    Core* core = _core.get();
    const bool ran = engine::Guarded("Command.Execute", [&] { next->Execute(); });
    if (!heardBefore && core->alive && _runningCommand == next) {
        if (next->EndCount() != endsBefore) {
            // It ended inside Execute: what its event would have told the
            // queue (the next head starts once this step returns).
            StartOneCommand(next.get());
            return;
        }
        AttachFirst(*next);
        _runningUnheard = false;
    }
    if (ran)
        return;
    // Its Execute threw. If it has not ended, it is cancelled so the queue goes on.
    if (!core->alive || _runningCommand != next)
        return;
    engine::Guarded("Command.Cancel", [&] { next->Cancel(); });
    if (_runningCommand == next)
        StartOneCommand(next.get());
}

void CommandQueue::Log(const CommandPtr& started) {
    // A queue that lives as long as its level (an item visual's) starts
    // commands every turn: it keeps the last few, not every one.
    if (_logCapacity == 0)
        return;
    if (_logList.capacity() == 0)
        _logList.reserve(std::min<std::size_t>(_logCapacity, LOG_CAPACITY));
    if (_logList.size() == _logCapacity)
        _logList.erase(_logList.begin());
    _logList.push_back(started);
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
    // One that ended inside its Execute, not yet heard (see StartHead), has
    // nothing left to cancel.
    if (_runningUnheard && running->EndCount() != _runningEndsAtStart)
        return;
    engine::Guarded("Command.Cancel", [&] { running->Cancel(); });
}

}  // namespace KeloDesignPatterns::Command
