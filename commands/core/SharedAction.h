#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/BlockPool.h"
#include "engine/core/Guard.h"

namespace KeloDesignPatterns::Command {

// An action its command may run again and again, and forget while it runs (an
// action that cancels its own command). The command's copy and the running one
// share one callable, so a run copies nothing. The callable lives in a pooled
// block of its own: a lambda is kept as it is, not in a std::function, whose
// own storage holds no capture that owns anything (a handle, a shared pointer)
// and would put it on the heap.
class SharedAction {
public:
    SharedAction() = default;
    SharedAction(std::function<void()> action)  // NOLINT: converts like the function it holds
    {
        if (action)
            _action = engine::MakePooled<Held<std::function<void()>>>(std::move(action));
    }
    template <typename F>
    requires(!std::same_as<std::decay_t<F>, SharedAction> &&
             !std::same_as<std::decay_t<F>, std::function<void()>> &&
             !std::same_as<std::decay_t<F>, std::nullptr_t> && std::invocable<std::decay_t<F>&>)
        SharedAction(F&& action)  // NOLINT: converts like the callable it holds
        : _action(engine::MakePooled<Held<std::decay_t<F>>>(std::forward<F>(action))) {}

    explicit operator bool() const { return _action != nullptr; }

    // Runs the action, if any, inside the engine's guard (a throw is logged
    // under `where`). It stays alive until it returns, forgotten or not.
    void Run(std::string_view where) const {
        if (!_action)
            return;
        std::shared_ptr<const Callable> running = _action;
        engine::Guarded(where, [&running] { running->Call(); });
    }

    void Reset() { _action.reset(); }

private:
    struct Callable {
        virtual ~Callable() = default;
        virtual void Call() const = 0;
    };
    template <typename F>
    struct Held final : Callable {
        explicit Held(F&& f) : action(std::move(f)) {}
        explicit Held(const F& f) : action(f) {}
        void Call() const override { action(); }
        // A mutable lambda changes its own captures when it runs.
        mutable F action;
    };

    std::shared_ptr<const Callable> _action;
};

}  // namespace KeloDesignPatterns::Command
