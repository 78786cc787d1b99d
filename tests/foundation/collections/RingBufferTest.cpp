/*
 * Checks RingBuffer as a queue of fixed capacity in which a push into a full buffer drops the
 * oldest entry. Contents lists a buffer from oldest to newest, and the tests compare that list
 * with literals or with a std::deque that follows the same rule. The remaining tests cover the
 * release of held values, the refusals on an empty buffer, odd capacities and copying out.
 */
#include "foundation/collections/RingBuffer.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "tests/support/ExpectThrows.h"

namespace {

using KeloUtilities::RingBuffer;
using solvane::testing::ExpectThrows;

template <typename T>
std::vector<T> Contents(const RingBuffer<T>& buffer) {
    std::vector<T> values;
    for (const T& value : buffer)
        values.push_back(value);
    return values;
}

TEST(RingBufferTest, AFullBufferOverwritesItsOldestEntry) {
    RingBuffer<int> buffer(3);
    // The fourth push finds all three places taken, so 4 replaces 1 and 2 becomes the oldest.
    for (int value : {1, 2, 3, 4})
        buffer.Push(value);
    EXPECT_EQ(Contents(buffer), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(buffer.Count(), 3);
    EXPECT_EQ(buffer.Pop(), 2);
    EXPECT_EQ(buffer.Count(), 2);
    EXPECT_EQ(buffer.Peek(), 3);
}

// Pushes and pops wrapping around the slots several times, against a plain queue that keeps
// the last three pushes.
TEST(RingBufferTest, WrapsAroundLikeAQueueOfTheLastPushes) {
    // The script never pops an empty queue, which matters because front on an empty deque is
    // undefined. Keep that in mind when changing it. It pushes 0 to 17 and ends with 15, 16 and
    // 17.
    const std::string script = "ppp.pp..ppppp...p.pppp.p..pp";  // p: push the next number, .: pop
    RingBuffer<int> buffer(3);
    std::deque<int> model;
    int next = 0;
    for (const char step : script) {
        if (step == 'p') {
            buffer.Push(next);
            model.push_back(next++);
            // Mirrors the overwriting: a fourth entry pushes out the oldest.
            if (model.size() > 3)
                model.pop_front();
        } else {
            ASSERT_EQ(buffer.Pop(), model.front());
            model.pop_front();
        }
        // Compared after each step, so a failure points to the step that caused it.
        ASSERT_EQ(Contents(buffer), std::vector<int>(model.begin(), model.end()))
            << "after " << next;
        ASSERT_EQ(buffer.Count(), static_cast<int>(model.size()));
    }
}

TEST(RingBufferTest, ClearEmptiesButKeepsWorking) {
    RingBuffer<std::string> buffer(3);
    // One value more than fits, so the buffer has already overwritten an entry when it is cleared.
    for (const char* value : {"a", "b", "c", "d"})
        buffer.Push(value);
    buffer.Clear();
    EXPECT_EQ(buffer.Count(), 0);
    EXPECT_TRUE(Contents(buffer).empty());
    buffer.Push("x");
    EXPECT_EQ(Contents(buffer), (std::vector<std::string>{"x"}));
    EXPECT_EQ(buffer.Peek(), "x");
}

TEST(RingBufferTest, PopAndClearReleaseWhatTheSlotsHeld) {
    RingBuffer<std::shared_ptr<int>> buffer(2);
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    // Weak pointers watch the values without keeping them alive.
    const std::weak_ptr<int> firstWatch = first, secondWatch = second;
    // Moving makes the buffer the only owner, so a watch expires as soon as the buffer lets go of
    // the value.
    buffer.Push(std::move(first));
    buffer.Push(std::move(second));
    buffer.Pop();
    EXPECT_TRUE(firstWatch.expired()) << "a popped slot still holds its value";
    buffer.Clear();
    EXPECT_TRUE(secondWatch.expired()) << "a cleared slot still holds its value";
}

TEST(RingBufferTest, EmptyBufferRefusesPopAndPeek) {
    RingBuffer<int> buffer(2);
    ExpectThrows<engine::InvalidOperationException>([&] { buffer.Pop(); },
                                                    "Tried to pop from empty queue");
    ExpectThrows<engine::InvalidOperationException>([&] { buffer.Peek(); },
                                                    "Tried to peek in empty queue");
    buffer.Push(5);
    EXPECT_EQ(buffer.Pop(), 5);
    EXPECT_THROW(buffer.Pop(), engine::InvalidOperationException);
    EXPECT_EQ(buffer.Count(), 0) << "a refused pop changes nothing";
}

TEST(RingBufferTest, CapacityZeroHoldsNothingAndNegativeIsRefused) {
    RingBuffer<int> empty(0);
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_TRUE(Contents(empty).empty());
    // With no place to write to, a push throws instead of dropping the value silently.
    EXPECT_THROW(empty.Push(1), engine::IndexOutOfRangeException);
    EXPECT_THROW(empty.Pop(), engine::InvalidOperationException);
    EXPECT_NO_THROW(empty.Clear());
    EXPECT_THROW(RingBuffer<int>(-1), engine::ArgumentOutOfRangeException);
}

TEST(RingBufferTest, CopyToWritesOldestFirstFromTheIndex) {
    RingBuffer<int> buffer(3);
    for (int value : {1, 2, 3, 4, 5})
        buffer.Push(value);
    std::vector<int> array(5, 0);
    // The buffer holds 3, 4 and 5, which land at indices 1 to 3. The zeros at both ends show that
    // nothing else is written.
    buffer.CopyTo(array, 1);
    EXPECT_EQ(array, (std::vector<int>{0, 3, 4, 5, 0}));

    std::vector<int> small(4, 0);
    // Three entries from index 2 need five places, and the vector has four.
    EXPECT_THROW(buffer.CopyTo(small, 2), engine::ArgumentException);
    EXPECT_THROW(buffer.CopyTo(small, -1), engine::ArgumentOutOfRangeException);
    EXPECT_EQ(small, (std::vector<int>{0, 0, 0, 0})) << "a refused copy writes nothing";
}

}  // namespace
