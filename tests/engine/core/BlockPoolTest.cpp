/*
 * Checks that freed blocks wait in lists by size class, one set for each thread, and are handed
 * out again from there. Reuse is judged by two signs: the address that comes back and
 * FreeBlockCount, the number of blocks waiting in the calling thread's lists. Allocate and
 * Deallocate are tested directly first, then through MakePooled and PoolAllocator, which draw on
 * the same lists. The lists outlive a single test, so the fixture empties them before and after.
 */
#include "engine/core/BlockPool.h"

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::BlockPool;

class BlockPoolTest : public ::testing::Test {
protected:
    // Each test starts from empty lists, so the counts it reads are its own.
    void SetUp() override { BlockPool::Trim(); }
    void TearDown() override { BlockPool::Trim(); }
};

TEST_F(BlockPoolTest, GivenBackBlockIsHandedOutAgainForAnySizeOfItsClass) {
    struct Case {
        const char* name;
        std::size_t first;
        std::size_t second;
    };
    const Case cases[] = {
        {"one byte, then a whole granule", 1, BlockPool::GRANULE},
        {"a granule and a byte, then two granules", BlockPool::GRANULE + 1, 2 * BlockPool::GRANULE},
        {"the largest pooled size twice", BlockPool::LARGEST_POOLED_BYTES,
         BlockPool::LARGEST_POOLED_BYTES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the block left by the case before would still wait in its list and the
        // count below would read 2.
        BlockPool::Trim();
        void* block = BlockPool::Allocate(c.first);
        std::memset(block, 0xAB, c.first);
        BlockPool::Deallocate(block, c.first);
        EXPECT_EQ(BlockPool::FreeBlockCount(), 1u);

        void* again = BlockPool::Allocate(c.second);
        EXPECT_EQ(again, block);
        EXPECT_EQ(BlockPool::FreeBlockCount(), 0u);
        // The whole of the asked size is usable.
        std::memset(again, 0xCD, c.second);
        // The size given back is the second one, though the block was first taken for the other:
        // both name the same class.
        BlockPool::Deallocate(again, c.second);
    }
}

TEST_F(BlockPoolTest, NeverHandsOutABlockSmallerThanAsked) {
    void* small = BlockPool::Allocate(BlockPool::GRANULE);
    BlockPool::Deallocate(small, BlockPool::GRANULE);

    // One byte over a granule needs the next class, so the block just freed is too short to serve
    // it.
    const std::size_t larger = BlockPool::GRANULE + 1;
    void* block = BlockPool::Allocate(larger);
    EXPECT_NE(block, small);
    std::memset(block, 0xEF, larger);
    EXPECT_EQ(BlockPool::FreeBlockCount(), 1u) << "the smaller block still waits in its own list";
    BlockPool::Deallocate(block, larger);
    EXPECT_EQ(BlockPool::FreeBlockCount(), 2u);
}

TEST_F(BlockPoolTest, LargeBlocksGoStraightBackToTheHeap) {
    const std::size_t large = BlockPool::LARGEST_POOLED_BYTES + 1;
    void* block = BlockPool::Allocate(large);
    std::memset(block, 0x11, large);
    BlockPool::Deallocate(block, large);
    EXPECT_EQ(BlockPool::FreeBlockCount(), 0u);
    BlockPool::Deallocate(nullptr, 8);
    EXPECT_EQ(BlockPool::FreeBlockCount(), 0u) << "giving back null is ignored";
}

// Counts destructor runs through a reference, so the counter must outlive the last owner.
struct Probe {
    explicit Probe(int& destroyed) : destroyed(destroyed) {}
    ~Probe() { ++destroyed; }
    int& destroyed;
    char payload[40] = {};
};

TEST_F(BlockPoolTest, PooledObjectIsDestroyedByItsLastOwnerAndItsBlockReused) {
    int destroyed = 0;
    auto first = engine::MakePooled<Probe>(destroyed);
    std::weak_ptr<Probe> watch = first;
    auto second = first;
    const void* firstAddress = first.get();

    first.reset();
    EXPECT_EQ(destroyed, 0) << "another owner still holds it";
    EXPECT_EQ(BlockPool::FreeBlockCount(), 0u);
    second.reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(watch.expired());
    // A weak pointer keeps the counts: the block comes back once it goes too.
    EXPECT_EQ(BlockPool::FreeBlockCount(), 0u);
    // The object and its counts share one block, so destroying the object alone returned nothing
    // to the lists.
    watch.reset();
    EXPECT_EQ(BlockPool::FreeBlockCount(), 1u);

    auto next = engine::MakePooled<Probe>(destroyed);
    EXPECT_EQ(static_cast<const void*>(next.get()), firstAddress);
    EXPECT_EQ(BlockPool::FreeBlockCount(), 0u);
}

TEST_F(BlockPoolTest, EachThreadKeepsItsOwnBlocks) {
    void* mine = BlockPool::Allocate(64);
    BlockPool::Deallocate(mine, 64);
    // Starts at a value the thread is not expected to report, so a write that never happened would
    // fail the check.
    std::size_t seenByOther = 99;
    std::thread other([&] {
        seenByOther = BlockPool::FreeBlockCount();
        // Left on the other thread's lists: they go back to the heap when it ends
        // (the leak check of the sanitizer build would say otherwise).
        BlockPool::Deallocate(BlockPool::Allocate(64), 64);
    });
    // Joining first makes the other thread's write visible here before it is read.
    other.join();
    EXPECT_EQ(seenByOther, 0u);
    EXPECT_EQ(BlockPool::FreeBlockCount(), 1u);
    EXPECT_EQ(BlockPool::Allocate(64), mine);
    BlockPool::Deallocate(mine, 64);
}

TEST_F(BlockPoolTest, PoolAllocatorServesStandardContainers) {
    const int* room = nullptr;
    {
        std::vector<int, engine::PoolAllocator<int>> values;
        values.reserve(100);
        // Kept only to compare addresses: the vector gives its storage back at the end of this
        // scope.
        room = values.data();
    }
    EXPECT_EQ(BlockPool::FreeBlockCount(), 1u);

    std::vector<int, engine::PoolAllocator<int>> again;
    again.reserve(100);
    EXPECT_EQ(again.data(), room);
    for (int i = 0; i < 100; ++i)
        again.push_back(i);
    EXPECT_EQ(again.at(99), 99);
    EXPECT_EQ(again.data(), room) << "the reserved room was enough";
}

}  // namespace
