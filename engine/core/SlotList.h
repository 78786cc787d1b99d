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

}  // namespace engine
