/*
 * Keeps an ordered list of handlers, each stored as a receiver pointer, plain function pointers
 * and an owner that may be null. A std::function handler is boxed in a pooled Functions block
 * whose static methods serve as those pointers, so every addition ends in AddDirect, which numbers
 * the entry. Entries leave singly by id or handle, or together through Take.
 */
#include "commands/core/CommandEvent.h"

#include <algorithm>
#include <utility>

#include "engine/core/Exceptions.h"

namespace KeloDesignPatterns::Command {

engine::EventHandle CommandEvent::Add(HandlerId id, CommandCompleteHandler handler,
                                      std::function<void()> onAbandoned) {
    return Add(id, std::move(handler), std::move(onAbandoned), nullptr);
}

// The functions of a std::function entry, with the owner it was given.
struct CommandEvent::Functions {
    CommandCompleteHandler handler;
    std::function<void()> onAbandoned;
    std::shared_ptr<void> keepAlive;

    static void Run(void* functions, Command& sender) {
        static_cast<Functions*>(functions)->handler(sender);
    }
    // Reached only when onAbandoned was set, because Add passes a null pointer for an empty one.
    static void Abandoned(void* functions) { static_cast<Functions*>(functions)->onAbandoned(); }
};

engine::EventHandle CommandEvent::Add(HandlerId id, CommandCompleteHandler handler,
                                      std::function<void()> onAbandoned,
                                      std::shared_ptr<void> keepAlive) {
    if (!handler)
        throw engine::ArgumentNullException("handler");
    // Read before the move below, which leaves onAbandoned unspecified.
    const bool tellsAbandon = static_cast<bool>(onAbandoned);
    auto functions = engine::MakePooled<Functions>(
        Functions{std::move(handler), std::move(onAbandoned), std::move(keepAlive)});
    // Taken before the call, where moving the owner into its argument could empty it first.
    Functions* receiver = functions.get();
    return AddDirect(id, receiver, &Functions::Run, tellsAbandon ? &Functions::Abandoned : nullptr,
                     std::move(functions));
}

engine::EventHandle CommandEvent::AddDirect(HandlerId id, void* receiver, DirectHandler handler,
                                            DirectAbandonHandler onAbandoned,
                                            std::shared_ptr<void> keepAlive) {
    if (!handler)
        throw engine::ArgumentNullException("handler");
    if (_entries.capacity() == 0)
        _entries.reserve(2);
    _entries.push_back({id, ++_lastHandle, receiver, handler, onAbandoned, std::move(keepAlive)});
    return _lastHandle;
}

engine::EventHandle CommandEvent::PrependDirect(HandlerId id, void* receiver, DirectHandler handler,
                                                std::shared_ptr<void> keepAlive) {
    const engine::EventHandle handle =
        AddDirect(id, receiver, handler, nullptr, std::move(keepAlive));
    // Brings the new last entry to the front and keeps the others in order: A, B, C becomes C, A,
    // B.
    if (_entries.size() > 1)
        std::rotate(_entries.begin(), _entries.end() - 1, _entries.end());
    return handle;
}

engine::EventHandle CommandEvent::Add(CommandCompleteHandler handler) {
    return Add(HandlerId{}, std::move(handler));
}

bool CommandEvent::Remove(HandlerId id) {
    // Entries added without an id all carry an unset one, so they can be removed only by handle.
    if (!id.IsSet())
        return false;
    // Searches from the back, so of several entries with the same id the newest goes first, one
    // per call.
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (it->id == id) {
            // A reverse iterator's base lies one past its element: for index 2 of 3, base is 3 and
            // the next one's base is 2, the entry to erase.
            _entries.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

bool CommandEvent::Remove(engine::EventHandle handle) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (it->handle == handle) {
            _entries.erase(it);
            return true;
        }
    }
    return false;
}

bool CommandEvent::Contains(HandlerId id) const {
    if (!id.IsSet())
        return false;
    for (const Entry& entry : _entries) {
        if (entry.id == id)
            return true;
    }
    return false;
}

// The caller owns the returned entries, so handlers added while it runs them land in the emptied
// list and do not disturb its loop.
CommandEvent::EntryList CommandEvent::Take() {
    EntryList taken = std::move(_entries);
    _entries.clear();
    return taken;
}

}  // namespace KeloDesignPatterns::Command
