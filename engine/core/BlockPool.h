#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace engine {

// Recycles small heap blocks. The objects a frame makes and drops by the
// hundred (commands, tweens, routine frames, handler lists) come in a few sizes
// only; a block given back goes on a free list of its size and is handed out
// again, so once the game has warmed up they cost no trip to the heap.
//
// One set of free lists per thread, so it needs no lock; a block given back on
// another thread than the one that took it simply joins that thread's lists.
// Blocks larger than LARGEST_POOLED_BYTES go straight to the heap.
class BlockPool {
public:
    static constexpr std::size_t GRANULE = 16;
    static constexpr std::size_t LARGEST_POOLED_BYTES = 1024;

    static void* Allocate(std::size_t bytes);
    static void Deallocate(void* block, std::size_t bytes) noexcept;

    // Blocks of this thread waiting on the free lists (for tests and benchmarks).
    static std::size_t FreeBlockCount();
    // Gives this thread's free blocks back to the heap.
    static void Trim() noexcept;
};

// A standard allocator on the BlockPool, for containers and allocate_shared.
template <typename T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(BlockPool::Allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        BlockPool::Deallocate(block, count * sizeof(T));
    }

    template <typename U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

// std::make_shared on the BlockPool: the object and its reference counts share
// one recycled block.
template <typename T, typename... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace engine
