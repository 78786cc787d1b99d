/*
 * Replays the log by subscribing to the completion of its replayable commands and then starting
 * the first. Each completion drops its subscription and starts the entry at the counter; a null
 * sender just starts a step. Steps go through a reentrant loop, so commands that end inside their
 * Replay do not nest.
 */
#include "commands/queue/CommandQueueEx.h"

#include <cstdint>
#include <memory>

#include "commands/core/IReplayable.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace KeloDesignPatterns::Command {

namespace {

constexpr const char* NOT_REPLAYABLE = "[#Command] Command not replayable!";

}  // namespace

CommandQueueEx::CommandQueueEx() : CommandQueue(SIZE_MAX) {}

HandlerId CommandQueueEx::ReplayHandlerId() const {
    return HandlerId::Of<&CommandQueueEx::ReplayOneCommand>(this);
}

void CommandQueueEx::ReplayCommands() {
    std::weak_ptr<Core> core = _core;
    for (const CommandPtr& command : _logList) {
        if (!dynamic_cast<IReplayable*>(command.get())) {
            engine::Log::Debug(NOT_REPLAYABLE);
            continue;
        }
        // The handler holds the core weakly and touches the queue only after checking it is alive,
        // as a command may outlive it.
        command->CompleteEvent().Add(ReplayHandlerId(), [core, this](Command& sender) {
            std::shared_ptr<Core> live = core.lock();
            if (live && live->alive)
                ReplayOneCommand(&sender);
        });
    }
    _logListReplayCounter = 0;
    ReplayOneCommand(nullptr);
}

void CommandQueueEx::ReplayOneCommand(Command* sender) {
    if (sender)
        sender->CompleteEvent().Remove(ReplayHandlerId());
    std::shared_ptr<Core> core = _core;
    std::shared_ptr<ReentrantLoop> loop = _replayLoop;
    loop->Run([this, core] {
        if (core->alive)
            ReplayNext();
    });
}

void CommandQueueEx::ReplayNext() {
    const auto position = static_cast<std::size_t>(_logListReplayCounter);
    // A log emptied midway stops here too: position 2 against size 0.
    if (position >= _logList.size())
        return;
    CommandPtr command = _logList[position];
    auto* replayable = dynamic_cast<IReplayable*>(command.get());
    if (!replayable) {
        engine::Log::Debug(NOT_REPLAYABLE);
        return;
    }
    // Moved on before Replay, which may destroy this queue; no member is touched afterwards.
    ++_logListReplayCounter;
    engine::Guarded("Command.Replay", [&] { replayable->Replay(); });
}

}  // namespace KeloDesignPatterns::Command
