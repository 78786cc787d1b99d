#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "commands/core/Command.h"
#include "commands/core/ReentrantLoop.h"
#include "engine/core/BlockPool.h"

namespace KeloDesignPatterns::Command {

// Runs commands strictly one at a time, in the order they were added. Owners
// (item visuals, hints, popups, meters, cards) add commands, call
// StartProcessingCommands, and cancel and clear the queue when they clean up.
//
// One at a time, whatever ends early:
// - a waiting command that terminates before its turn (cancelled by its
//   creator, say) is taken out of the queue and starts nothing;
// - only the running command's end advances the queue;
// - commands dropped by CancelAndClearCommands, or by the queue's destruction,
//   no longer report to it.
// A run of commands that end inside their own Execute is a loop, not a nest.
class CommandQueue {
public:
    // How many started commands the log keeps.
    static constexpr std::size_t LOG_CAPACITY = 8;

    CommandQueue();
    // Detaches from every command it holds; the running one is not cancelled.
    virtual ~CommandQueue();
    CommandQueue(const CommandQueue&) = delete;
    CommandQueue& operator=(const CommandQueue&) = delete;

    bool IsRunning() const { return _runningCommand != nullptr; }
    // A copy of the waiting commands, next first (the running one excluded).
    CommandList QueuedCommands() const;
    // The commands started since the last CancelAndClearCommands, in order: the
    // last LOG_CAPACITY of them (a queue replaying its commands keeps them all),
    // so a queue that runs all through a level holds on to a few only.
    const CommandList& LogList() const { return _logList; }

    // Listens to both events of the command and appends it. Starts nothing
    // (ArgumentNullException for null).
    void AddCommand(CommandPtr newCommand);
    // Appends a step that only this queue holds (a visual's phase waits and
    // starts, the leave after a removal). Nothing else can end such a step
    // before its turn, so the queue does not listen to it while it waits (as
    // AddCommand does, to take out a command ended early), and a step that
    // ends inside its Execute is never listened to at all. A turn gives every
    // visual a few of these. ArgumentNullException for null.
    void AddStep(CommandPtr step);
    // Starts the next command when none is running.
    void StartProcessingCommands();
    // The advance handler, also called with null to start: a sender that is the
    // running command lets the next one start; one still waiting is taken out.
    virtual void StartOneCommand(Command* sender);
    // Drops the waiting commands (not cancelled, no longer listened to), empties
    // the log, cancels the running command and leaves the queue idle.
    void CancelAndClearCommands();

protected:
    // Outlives the queue while anything may still call back into it.
    struct Core {
        bool alive = true;
        ReentrantLoop loop;
        CommandQueue* queue = nullptr;
    };

    // A log that keeps `logCapacity` commands; SIZE_MAX: every one.
    explicit CommandQueue(std::size_t logCapacity);

    HandlerId AdvanceHandlerId() const;
    void Attach(Command& command);
    // Attach for a command that had no listener when it started.
    void AttachFirst(Command& command);
    void Detach(Command& command);

    // Queues are filled and emptied all the time; their blocks are recycled.
    using WaitingList = std::deque<CommandPtr, engine::PoolAllocator<CommandPtr>>;

    CommandPtr _runningCommand;
    WaitingList _queue;
    CommandList _logList;
    std::shared_ptr<Core> _core;

private:
    static void Advance(void* core, Command& sender);
    void Log(const CommandPtr& started);
    void RunQueue();
    void StartHead();
    void RemoveWaiting(const Command* command);

    std::size_t _logCapacity;
    // The running command started with no listener and the queue does not
    // listen to it yet: only its end count tells whether it has ended.
    bool _runningUnheard = false;
    unsigned _runningEndsAtStart = 0;
};

}  // namespace KeloDesignPatterns::Command
