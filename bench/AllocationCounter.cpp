/*
 * Replaces the global new and delete so that each allocation through them is counted before the
 * memory is requested. The plain and aligned forms of new each go through one helper, which calls
 * Count and then the C allocator. Count also calls the observer, if one is set.
 */
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Both atomics are constant-initialised, so they are ready even for allocations made by other
// static initialisers.
std::atomic<std::size_t> g_allocations{0};
std::atomic<solvane::bench::AllocationObserver> g_observer{nullptr};

void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // The pointer is loaded once and tested and called from the same copy, so clearing the
    // observer on another thread cannot turn the call into one through null.
    if (const solvane::bench::AllocationObserver observer =
            g_observer.load(std::memory_order_relaxed))
        observer();
}

void* Allocate(std::size_t size) {
    Count();
    // malloc may return null for size 0, but operator new must not, so one byte is requested
    // instead.
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Count();
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    // A size of 20 with alignment 16 rounds up to 32. Size 0 rounds to 0, so one full alignment is
    // requested instead.
    if (void* memory = std::aligned_alloc(align, rounded ? rounded : align))
        return memory;
    throw std::bad_alloc();
}

}  // namespace

namespace solvane::bench {

std::size_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

void SetAllocationObserver(AllocationObserver observer) {
    g_observer.store(observer, std::memory_order_relaxed);
}

}  // namespace solvane::bench

// Counting replacements of the global allocation functions; memory still comes
// from malloc.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
// Memory from malloc and from aligned_alloc is both released with free, so every form of delete
// can ignore its size and alignment.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
