#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

// Shared objects handed out turn after turn and let go again: one that only
// this list still holds is handed out again instead of a new one. A take tries
// a few, from where the last was found (the oldest first: those of the last
// turns are the likeliest to be free by now); while many are still held, a new
// one is cheaper than a search of them all.
template <typename T>
class UnheldReuseList {
public:
    UnheldReuseList(std::size_t maxKept, std::size_t maxTries)
        : _maxKept(maxKept), _maxTries(maxTries) {}

    // A kept object no one else holds, or null.
    std::shared_ptr<T> TakeUnheld() {
        const std::size_t kept = _kept.size();
        const std::size_t tries = std::min(kept, _maxTries);
        for (std::size_t tried = 0; tried < tries; ++tried) {
            const std::size_t at = (_next + tried) % kept;
            // Only this list holds it: nobody can see it again.
            if (_kept[at].use_count() == 1) {
                _next = at + 1;
                return _kept[at];
            }
        }
        if (kept > 0)
            _next = (_next + tries) % kept;
        return nullptr;
    }

    // Keeps a new object for reuse while there is room; beyond it, objects are
    // made and freed as they would be without the list.
    void Keep(const std::shared_ptr<T>& object) {
        if (_kept.size() < _maxKept)
            _kept.push_back(object);
    }

    std::size_t Size() const { return _kept.size(); }

private:
    std::vector<std::shared_ptr<T>> _kept;
    std::size_t _next = 0;
    std::size_t _maxKept;
    std::size_t _maxTries;
};
