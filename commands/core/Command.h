#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "commands/core/CommandEvent.h"
#include "engine/core/BlockPool.h"

namespace KeloDesignPatterns::Command {

// One step of a timed sequence. It starts when Execute is called and ends,
// possibly many frames later, by raising exactly one of its two events:
// completion or cancellation. Raising either empties both handler lists, so
// every handler hears at most one of them, once; a handler added while an event
// is raised is dropped with the others.
//
// Ownership: commands are always held by std::shared_ptr; build them with
// std::make_shared. Callers start a command and drop their reference at once:
// whatever is still pending keeps it alive (a parent's child list, a queue, a
// routine or tween that will end it, a subscription, which holds its receiver).
// A command that ends empties its handler lists, so no parent/child cycle
// outlives a run.
//
// Handlers run one by one inside the engine's guard: one that throws is logged
// and the others still hear the event, so no listener stalls on another's fault.
class Command : public std::enable_shared_from_this<Command> {
public:
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // Starts the command; how and when it ends is the subclass's.
    virtual void Execute() = 0;
    // Raises the cancel event if it has handlers, then empties both lists.
    // Overrides stop their own work first.
    virtual void Cancel();

    CommandEvent& CompleteEvent() { return _completeEvent; }
    CommandEvent& CanceledEvent() { return _canceledEvent; }
    // Empties both lists without raising anything.
    void ClearEvents();

    // The command will never end (whatever was to end it is gone while the
    // application shuts down): empties both lists without raising anything and
    // tells the listeners that asked to know, so a parent left waiting gives up
    // too and no ownership cycle outlives the application.
    virtual void Abandon();

    // True while one of its events is being delivered.
    bool IsRaising() const { return _raising > 0; }
    // How many times the command has ended (raised either event), for a runner
    // that tells from it whether a run ended inside Execute.
    unsigned EndCount() const { return _ends; }
    // Runs `action` once the event being raised has reached its handlers and
    // the lists are empty again; at once when none is being raised. Whoever
    // runs a command again from inside its own event (a queue or serial that
    // holds it twice) starts it from here, so its new listeners are not dropped
    // with the old ones.
    void CallAfterEvent(std::function<void()> action);

protected:
    Command() = default;

    // Raises the completion event if it has handlers, then empties both lists.
    void OnComplete();

    // This command's owning pointer. Throws InvalidOperationException when the
    // command is not owned by a std::shared_ptr.
    std::shared_ptr<Command> SharedSelf();

private:
    void Raise(bool completed);

    CommandEvent _completeEvent;
    CommandEvent _canceledEvent;
    int _raising = 0;
    unsigned _ends = 0;
    std::vector<std::function<void()>> _afterEvent;
};

using CommandPtr = std::shared_ptr<Command>;
// A list of commands. Child lists, queue logs and their copies are made and
// dropped all the time: their room is recycled rather than taken from the heap
// every time. A plain std::vector of commands converts to one, and back.
class CommandList : public std::vector<CommandPtr, engine::PoolAllocator<CommandPtr>> {
    using Base = std::vector<CommandPtr, engine::PoolAllocator<CommandPtr>>;

public:
    using Base::Base;
    CommandList() = default;
    CommandList(const std::vector<CommandPtr>& commands)  // NOLINT: converts like a vector
        : Base(commands.begin(), commands.end()) {}
    operator std::vector<CommandPtr>() const { return {begin(), end()}; }  // NOLINT
};

}  // namespace KeloDesignPatterns::Command
