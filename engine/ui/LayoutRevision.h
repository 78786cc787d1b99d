#pragma once

#include <cstdint>

namespace engine {

// Counts every change that can resize, reorder, show or hide an element of
// UI: a rectangle's size, anchors or pivot, a change of sibling order or
// parent, a graphic's content, a layout setting, an object turning on or off.
// Moves alone do not count. A canvas remembers the count it last laid out at
// and skips the work while nothing has changed.
class LayoutRevision {
public:
    static std::uint64_t Current() { return Counter(); }
    static void Bump() { ++Counter(); }

private:
    static std::uint64_t& Counter() {
        static std::uint64_t counter = 1;
        return counter;
    }
};

}  // namespace engine
