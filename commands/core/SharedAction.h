#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/BlockPool.h"
#include "engine/core/Guard.h"

namespace KeloDesignPatterns::Command {

// An action its command may run again and again, and forget while it runs (an
// action that cancels its own command). The command's copy and the running one
// share one function, so a run copies nothing: copying a std::function whose
// captures did not fit its own storage would allocate on every run.
class SharedAction {
public:
    SharedAction() = default;
    SharedAction(std::function<void()> action)  // NOLINT: converts like the function it holds
        : _action(action ? engine::MakePooled<const std::function<void()>>(std::move(action))
                         : nullptr) {}

    explicit operator bool() const { return _action != nullptr; }

    // Runs the action, if any, inside the engine's guard (a throw is logged
    // under `where`). It stays alive until it returns, forgotten or not.
    void Run(std::string_view where) const {
        if (!_action)
            return;
        std::shared_ptr<const std::function<void()>> running = _action;
        engine::Guarded(where, *running);
    }

    void Reset() { _action.reset(); }

private:
    std::shared_ptr<const std::function<void()>> _action;
};

}  // namespace KeloDesignPatterns::Command
