#pragma once

#include <cstddef>

namespace solvane::bench {

// Heap allocations made by the whole process so far (every operator new). A
// benchmark reads it before and after the measured work to show that the work
// allocates nothing.
std::size_t AllocationCount();

// Called on the allocating thread for every counted allocation while set (null
// to stop). It must not allocate itself; a benchmark sets it to find out where
// the allocations of some work come from.
using AllocationObserver = void (*)();
void SetAllocationObserver(AllocationObserver observer);

}  // namespace solvane::bench
