#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"

namespace engine {

// Identifies one subscription to an Event; 0 is never handed out.
using EventHandle = std::uint64_t;

// An ordered multicast event. Handlers run in subscription order. Adding or
// removing handlers while the event is being raised is safe: a handler removed
// during a raise is not called afterwards, one added during a raise is called
// from the next raise on.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventHandle Add(Handler handler) {
        EventHandle handle = ++_nextHandle;
        _slots->list.push_back({handle, MakePooled<Handler>(std::move(handler))});
        ++_slots->live;
        return handle;
    }

    // Removes one subscription; an unknown or already removed handle does nothing.
    void Remove(EventHandle handle) {
        Slots& slots = *_slots;
        for (auto it = slots.list.begin(); it != slots.list.end(); ++it) {
            if (it->handle == handle && it->handler) {
                Drop(slots, it);
                return;
            }
        }
    }

    void Clear() {
        Slots& slots = *_slots;
        if (slots.raising > 0) {
            for (auto& slot : slots.list)
                slot.handler = nullptr;
            slots.live = 0;
            slots.compact = !slots.list.empty();
            return;
        }
        slots.list.clear();
        slots.live = 0;
    }

    bool HasHandlers() const { return _slots->live > 0; }
    std::size_t HandlerCount() const { return _slots->live; }

    void Raise(Args... args) const {
        if (_slots->live == 0)
            return;
        // Held here: a handler may destroy the object that owns this event.
        std::shared_ptr<Slots> slots = _slots;
        // Only the handlers subscribed when the raise began run. While a raise
        // is on, a removed handler's slot stays in place, emptied, so the
        // positions hold; the list is compacted once the outermost raise ends.
        const std::size_t count = slots->list.size();
        ++slots->raising;
        struct Finish {
            Slots& slots;
            ~Finish() {
                if (--slots.raising == 0 && slots.compact)
                    slots.Compact();
            }
        } finish{*slots};
        for (std::size_t i = 0; i < count; ++i) {
            // A handler that removes itself stays alive until it returns.
            std::shared_ptr<Handler> handler = slots->list[i].handler;
            if (handler && *handler)
                (*handler)(args...);
        }
    }

    void operator()(Args... args) const { Raise(args...); }

private:
    struct Slot {
        EventHandle handle;
        std::shared_ptr<Handler> handler;
    };
    struct Slots {
        std::vector<Slot, PoolAllocator<Slot>> list;
        std::size_t live = 0;
        int raising = 0;
        // Emptied slots wait for the end of the raise to be taken out.
        bool compact = false;

        void Compact() {
            std::erase_if(list, [](const Slot& slot) { return !slot.handler; });
            compact = false;
        }
    };

    static void Drop(Slots& slots, typename std::vector<Slot, PoolAllocator<Slot>>::iterator it) {
        --slots.live;
        if (slots.raising > 0) {
            it->handler = nullptr;
            slots.compact = true;
            return;
        }
        slots.list.erase(it);
    }

    std::shared_ptr<Slots> _slots = MakePooled<Slots>();
    EventHandle _nextHandle = 0;
};

}  // namespace engine
