#pragma once

#include <cstddef>

namespace solvane::bench {

// Heap allocations made by the whole process so far (every operator new). A
// benchmark reads it before and after the measured work to show that the work
// allocates nothing.
std::size_t AllocationCount();

}  // namespace solvane::bench
