#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Event.h"

namespace KeloDesignPatterns::Command {

class Command;

// The signature of both events of a command: the command that raised it.
using CommandCompleteHandler = std::function<void(Command& sender)>;

// Names a handler by the object that receives it and the operation it runs, so
// that the receiver can take back exactly its own subscription:
//
//     HandlerId::Of<&SerialCommand::OnSubcommandTerminated>(this)
//
// Each distinct operation gets its own tag address, so two receivers' or two
// operations' handlers never compare equal.
struct HandlerId {
    const void* receiver = nullptr;
    const void* operation = nullptr;

    template <auto Operation>
    static HandlerId Of(const void* receiver) {
        return {receiver, &OperationTag<Operation>::TAG};
    }

    bool IsSet() const { return receiver != nullptr && operation != nullptr; }
    bool operator==(const HandlerId&) const = default;

private:
    template <auto Operation>
    struct OperationTag {
        static constexpr char TAG = 0;
    };
};

// The handler list of one event of a command. It starts empty. Handlers run in
// the order they were added; the command that owns the list raises it (and then
// empties it), nobody else.
class CommandEvent {
public:
    // A handler known by its receiver and operation. Adding an equal one again
    // adds a second entry, as a multicast delegate does. `onAbandoned` (optional)
    // tells the receiver that the command will never raise anything (see
    // Command::Abandon).
    engine::EventHandle Add(HandlerId id, CommandCompleteHandler handler,
                            std::function<void()> onAbandoned = {});
    // The same, with an owner the entry holds until it is raised, removed or
    // abandoned (the receiver, say, when nothing else may keep it alive). A
    // handler that captures only plain pointers then fits std::function's own
    // storage, where a captured std::shared_ptr would be put on the heap.
    engine::EventHandle Add(HandlerId id, CommandCompleteHandler handler,
                            std::function<void()> onAbandoned, std::shared_ptr<void> keepAlive);
    // A plain handler, known only by the returned handle.
    engine::EventHandle Add(CommandCompleteHandler handler);

    // A handler that is a plain function of its receiver, for the framework's
    // own wiring (a queue's advance, a composite's child handler), which runs
    // for every command started: no std::function is built or called. The
    // entry holds `keepAlive` as the other forms do; `onAbandoned` may be null.
    using DirectHandler = void (*)(void* receiver, Command& sender);
    using DirectAbandonHandler = void (*)(void* receiver);
    engine::EventHandle AddDirect(HandlerId id, void* receiver, DirectHandler handler,
                                  DirectAbandonHandler onAbandoned = nullptr,
                                  std::shared_ptr<void> keepAlive = nullptr);

    // The same, run before every entry already in the list: for a listener that
    // was there first in effect, and subscribes only once the command outlives
    // its Execute.
    engine::EventHandle PrependDirect(HandlerId id, void* receiver, DirectHandler handler,
                                      std::shared_ptr<void> keepAlive = nullptr);

    // Removes the most recently added entry equal to `id`; false when none.
    bool Remove(HandlerId id);
    // Removes the entry with this handle; false when none.
    bool Remove(engine::EventHandle handle);

    bool Contains(HandlerId id) const;
    bool HasHandlers() const { return !_entries.empty(); }
    std::size_t Count() const { return _entries.size(); }

private:
    friend class Command;

    // One handler: a plain function of its receiver. The std::function forms
    // keep their functions in a recycled block the entry holds (the receiver),
    // so the framework's own wiring, the most of all entries, stays small.
    struct Entry {
        HandlerId id;
        engine::EventHandle handle = 0;
        void* receiver = nullptr;
        DirectHandler run = nullptr;
        DirectAbandonHandler abandoned = nullptr;
        std::shared_ptr<void> keepAlive;

        void Run(Command& sender) const { run(receiver, sender); }
        bool TellsAbandon() const { return abandoned != nullptr; }
        void TellAbandoned() const { abandoned(receiver); }
    };
    struct Functions;
    // Lists of commands come and go by the hundred a frame: their room is
    // recycled rather than taken from the heap every time.
    using EntryList = std::vector<Entry, engine::PoolAllocator<Entry>>;

    EntryList Take();
    void Clear() { _entries.clear(); }

    EntryList _entries;
    engine::EventHandle _lastHandle = 0;
};

}  // namespace KeloDesignPatterns::Command
