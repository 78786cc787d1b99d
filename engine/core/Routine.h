#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "engine/core/BlockPool.h"

namespace engine {

class Behaviour;
class Routine;
struct RoutineState;

// A started routine. It stays valid after the routine ends; IsDone tells.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state != nullptr; }
    // Ended after its last step, by an exception, or stopped.
    bool IsDone() const;
    void Stop() const;

    bool operator==(const RoutineHandle& other) const { return _state == other._state; }

private:
    friend class RoutineScheduler;
    friend class Routine;
    std::shared_ptr<RoutineState> _state;
};

// What a routine can wait for between two steps (co_await one of these).
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

namespace detail {
struct WaitSeconds {
    double until;
    long long startFrame;
};
struct WaitRealSeconds {
    double until;
};
struct WaitFrame {
    long long startFrame;
};
struct WaitEndFrame {};
struct WaitPredicate {
    std::function<bool()> done;
};
struct WaitRoutine {
    RoutineHandle routine;
};
using Wait = std::variant<std::monostate, WaitFrame, WaitEndFrame, WaitSeconds, WaitRealSeconds,
                          WaitPredicate, WaitRoutine>;
}  // namespace detail

// A resumable procedure of the frame loop, written as a C++ coroutine:
//
//     Routine Blink(Ref<SpriteRenderer> sprite) {
//         co_await WaitForSeconds{0.5f};
//         ...
//     }
//     behaviour->StartRoutine(Blink(sprite));
//
// Awaiting another Routine starts it on the same host and waits for its end;
// awaiting a RoutineHandle waits for an already started one. Routines take
// their inputs by value: a coroutine lambda's captures do not live in the frame.
class Routine {
public:
    struct promise_type {
        detail::Wait wait;
        Behaviour* host = nullptr;

        // Frames are recycled: waits and polls start routines every frame.
        static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept {
            BlockPool::Deallocate(frame, bytes);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitForSeconds wait);
        std::suspend_always await_transform(WaitForSecondsRealtime wait);
        std::suspend_always await_transform(WaitUntil wait);
        std::suspend_always await_transform(WaitWhile wait);
        std::suspend_always await_transform(RoutineHandle routine);
        std::suspend_always await_transform(Routine child);

        std::exception_ptr exception;
        // A nested routine to start once this step has suspended.
        std::unique_ptr<Routine> pendingChild;
        // The frame in which the current wait began.
        long long waitFrame = 0;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool IsEmpty() const { return !_handle; }

private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    std::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }

    std::coroutine_handle<promise_type> _handle;
};

}  // namespace engine
