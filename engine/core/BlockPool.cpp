#include "engine/core/BlockPool.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOLVANE_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOLVANE_POOL_POISONS 1
#endif
#endif

#if defined(SOLVANE_POOL_POISONS)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

struct FreeBlock {
    FreeBlock* next;
};

constexpr std::size_t CLASS_COUNT = BlockPool::LARGEST_POOLED_BYTES / BlockPool::GRANULE;

// A free block stays poisoned under AddressSanitizer, so a use after it was
// given back is still reported although the heap never saw it freed.
void Poison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) {
#if defined(SOLVANE_POOL_POISONS)
    ASAN_POISON_MEMORY_REGION(block, bytes);
#endif
}

void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) {
#if defined(SOLVANE_POOL_POISONS)
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#endif
}

std::size_t BlockBytes(std::size_t sizeClass) {
    return (sizeClass + 1) * BlockPool::GRANULE;
}

// Plain thread-local data without destructors: objects destroyed at exit (a
// static or thread-local singleton that still holds a command) may give blocks
// back after the reaper below has run, and must find the lists still there.
struct FreeLists {
    FreeBlock* heads[CLASS_COUNT];
    std::size_t count;
    // Set once the thread's reaper has run: blocks then go straight to the heap.
    bool closed;
};

thread_local FreeLists lists{};

void* Pop(std::size_t sizeClass) {
    FreeBlock* block = lists.heads[sizeClass];
    if (!block)
        return nullptr;
    Unpoison(block, BlockBytes(sizeClass));
    lists.heads[sizeClass] = block->next;
    --lists.count;
    return block;
}

void Push(std::size_t sizeClass, void* memory) noexcept {
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = lists.heads[sizeClass];
    lists.heads[sizeClass] = block;
    ++lists.count;
    Poison(block, BlockBytes(sizeClass));
}

void TrimLists() noexcept {
    for (std::size_t sizeClass = 0; sizeClass < CLASS_COUNT; ++sizeClass) {
        while (void* block = Pop(sizeClass))
            ::operator delete(block);
    }
}

// Gives a thread's free blocks back to the heap when the thread ends.
struct Reaper {
    Reaper() = default;
    Reaper(const Reaper&) = delete;
    Reaper& operator=(const Reaper&) = delete;
    ~Reaper() {
        TrimLists();
        lists.closed = true;
    }
};

void EnsureReaper() {
    thread_local Reaper reaper;
    (void)reaper;
}

bool Pooled(std::size_t bytes) {
    return bytes != 0 && bytes <= BlockPool::LARGEST_POOLED_BYTES;
}

std::size_t SizeClassOf(std::size_t bytes) {
    return (bytes - 1) / BlockPool::GRANULE;
}

}  // namespace

void* BlockPool::Allocate(std::size_t bytes) {
    if (!Pooled(bytes))
        return ::operator new(bytes);
    const std::size_t sizeClass = SizeClassOf(bytes);
    if (void* block = Pop(sizeClass))
        return block;
    // Only blocks that came from here are ever given back to the lists.
    EnsureReaper();
    return ::operator new(BlockBytes(sizeClass));
}

void BlockPool::Deallocate(void* block, std::size_t bytes) noexcept {
    if (!block)
        return;
    if (!Pooled(bytes) || lists.closed) {
        ::operator delete(block);
        return;
    }
    // A thread whose first block came from another thread needs its reaper too.
    if (lists.count == 0)
        EnsureReaper();
    Push(SizeClassOf(bytes), block);
}

std::size_t BlockPool::FreeBlockCount() {
    return lists.count;
}

void BlockPool::Trim() noexcept {
    TrimLists();
}

}  // namespace engine
