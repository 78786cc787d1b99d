/*
 * Pins down what an event does when its handlers change it in the middle of a raise, and how the
 * seeded random source treats its bounds. The handlers append numbers to a local list, so one
 * comparison shows both which of them ran and in what order. Between them the cases remove, add,
 * raise again, clear and even destroy the event from inside a handler.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Random.h"

namespace {

TEST(EventTest, HandlersRunInOrderAndMayChangeSubscriptionsWhileRaised) {
    engine::Event<int> event;
    std::vector<int> calls;
    // Declared ahead of the handlers because the first one captures them by reference; `second`
    // gets its real handle before the raise.
    engine::EventHandle second = 0;
    engine::EventHandle late = 0;
    event.Add([&](int v) {
        // Tens carry the raised value and units the handler, so 11 and 13 mean that handlers 1 and
        // 3 saw the value 1.
        calls.push_back(v * 10 + 1);
        event.Remove(second);  // removed before its turn: not called
        late = event.Add([&](int w) { calls.push_back(w * 10 + 4); });
    });
    second = event.Add([&](int v) { calls.push_back(v * 10 + 2); });
    event.Add([&](int v) { calls.push_back(v * 10 + 3); });

    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{11, 13}))
        << "a handler added while raising waits for the next raise";
    calls.clear();
    event.Remove(late);
    event.Remove(12345);  // unknown handles are ignored
    event.Raise(2);
    EXPECT_EQ(calls.front(), 21);
    EXPECT_EQ(calls.at(1), 23);
}

TEST(EventTest, NestedRaiseSeesTheHandlersSubscribedWhenItBegins) {
    engine::Event<int> event;
    std::vector<int> calls;
    event.Add([&](int depth) {
        calls.push_back(depth * 10 + 1);
        // Only the outer raise adds and raises again; without the test on depth the handler would
        // call itself without end.
        if (depth == 0) {
            event.Add([&](int d) { calls.push_back(d * 10 + 3); });
            event.Raise(1);
        }
    });
    event.Add([&](int depth) { calls.push_back(depth * 10 + 2); });

    event.Raise(0);
    EXPECT_EQ(calls, (std::vector<int>{1, 11, 12, 13, 2}))
        << "the inner raise runs the handler added just before it; the outer one does not";
    EXPECT_EQ(event.HandlerCount(), 3u);
}

TEST(EventTest, HandlerRemovedWhileRunningLivesUntilItReturns) {
    engine::Event<> event;
    auto captured = std::make_shared<int>(7);
    std::weak_ptr<int> watch = captured;
    int seen = 0;
    engine::EventHandle self = 0;
    // The pointer is captured by value, so after the reset below the subscription is its sole
    // owner and `watch` tells when the handler itself is freed.
    self = event.Add([&, captured] {
        event.Remove(self);
        // Its own captures are still there after it took itself out.
        seen = *captured;
    });
    captured.reset();
    EXPECT_FALSE(watch.expired()) << "the subscription holds its captures";

    event.Raise();
    EXPECT_EQ(seen, 7);
    EXPECT_TRUE(watch.expired()) << "released once the raise is over";
    EXPECT_FALSE(event.HasHandlers());
    event.Raise();
    EXPECT_EQ(seen, 7);
}

TEST(EventTest, ClearWhileRaisingStopsTheRestAndLaterSubscriptionsWork) {
    engine::Event<> event;
    std::vector<int> calls;
    event.Add([&] {
        calls.push_back(1);
        // Handler 2 is still due in this raise, and clearing drops it.
        event.Clear();
    });
    event.Add([&] { calls.push_back(2); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_EQ(event.HandlerCount(), 0u);

    event.Add([&] { calls.push_back(3); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(EventTest, EventDestroyedByItsOwnHandlerFinishesTheRaise) {
    auto event = std::make_unique<engine::Event<>>();
    std::vector<int> calls;
    event->Add([&] {
        calls.push_back(1);
        // Unlike Clear, destroying the event lets the handlers still due run, hence the 2 in the
        // result.
        event.reset();
    });
    event->Add([&] { calls.push_back(2); });
    event->Raise();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(RandomTest, RangesHonourTheirEndsAndSeedsRepeat) {
    // A fixed seed makes the draws the same on each run, so seeing both ends does not hang on
    // luck.
    engine::Random::InitState(7);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int value = engine::Random::Range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3) << "the upper bound is excluded";
        sawLow |= value == 0;
        sawHigh |= value == 2;
        const float f = engine::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int; the span,
    // 4294967295, does not fit one either.
    for (int i = 0; i < 100; ++i) {
        // The span of the whole int range must not overflow (UBSan watches).
        EXPECT_LT(engine::Random::Range(-2147483647 - 1, 2147483647), 2147483647);
        const int reversed = engine::Random::Range(3, 0);
        EXPECT_TRUE(reversed > 0 && reversed <= 3) << "a reversed range runs (max, min]";
    }

    engine::Random::InitState(99);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i)
        first.push_back(engine::Random::Range(0, 1000));
    engine::Random::InitState(99);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(engine::Random::Range(0, 1000), first[static_cast<std::size_t>(i)]);
}

}  // namespace
