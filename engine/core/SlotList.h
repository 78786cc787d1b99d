#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// A list of owned objects that each know their slot in it, so one leaves in
// constant time by leaving its slot empty. Squeezing closes the gaps, keeping
// the order, and tells each object its new slot.
template <typename T>
void SqueezeVacantSlots(std::vector<std::unique_ptr<T>>& list, std::size_t T::*slot) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i])
            continue;
        if (kept != i)
            list[kept] = std::move(list[i]);
        (*list[kept]).*slot = kept;
        ++kept;
    }
    list.resize(kept);
}

// Takes the object out of its slot, leaving the slot empty, and drops the empty
// slots at the end, which then need no squeezing later. `vacant` counts the
// list's empty slots.
template <typename T>
std::unique_ptr<T> TakeFromSlot(std::vector<std::unique_ptr<T>>& list, std::size_t slot,
                                std::size_t& vacant) {
    std::unique_ptr<T> owned = std::move(list[slot]);
    ++vacant;
    while (!list.empty() && !list.back()) {
        list.pop_back();
        --vacant;
    }
    return owned;
}

}  // namespace engine
