#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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
        _slots->push_back({handle, std::make_shared<Handler>(std::move(handler))});
        return handle;
    }

    // Removes one subscription; an unknown or already removed handle does nothing.
    void Remove(EventHandle handle) {
        auto& slots = *_slots;
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            if (it->handle == handle) {
                *it->handler = nullptr;
                slots.erase(it);
                return;
            }
        }
    }

    void Clear() {
        for (auto& slot : *_slots)
            *slot.handler = nullptr;
        _slots->clear();
    }

    bool HasHandlers() const { return !_slots->empty(); }
    std::size_t HandlerCount() const { return _slots->size(); }

    void Raise(Args... args) const {
        if (_slots->empty())
            return;
        // Copy the slot list so that subscriptions may change while raising; a
        // removed handler is emptied in place, so it is skipped.
        std::vector<std::shared_ptr<Handler>> snapshot;
        snapshot.reserve(_slots->size());
        for (const auto& slot : *_slots)
            snapshot.push_back(slot.handler);
        for (const auto& handler : snapshot) {
            if (*handler)
                (*handler)(args...);
        }
    }

    void operator()(Args... args) const { Raise(args...); }

private:
    struct Slot {
        EventHandle handle;
        std::shared_ptr<Handler> handler;
    };
    std::shared_ptr<std::vector<Slot>> _slots = std::make_shared<std::vector<Slot>>();
    EventHandle _nextHandle = 0;
};

}  // namespace engine
