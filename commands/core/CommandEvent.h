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

    // Removes the most recently added entry equal to `id`; false when none.
    bool Remove(HandlerId id);
    // Removes the entry with this handle; false when none.
    bool Remove(engine::EventHandle handle);

    bool Contains(HandlerId id) const;
    bool HasHandlers() const { return !_entries.empty(); }
    std::size_t Count() const { return _entries.size(); }

private:
    friend class Command;

    struct Entry {
        HandlerId id;
        engine::EventHandle handle;
        CommandCompleteHandler handler;
        std::function<void()> onAbandoned;
        std::shared_ptr<void> keepAlive;
    };
    // Lists of commands come and go by the hundred a frame: their room is
    // recycled rather than taken from the heap every time.
    using EntryList = std::vector<Entry, engine::PoolAllocator<Entry>>;

    EntryList Take();
    void Clear() { _entries.clear(); }

    EntryList _entries;
    engine::EventHandle _lastHandle = 0;
};

}  // namespace KeloDesignPatterns::Command
