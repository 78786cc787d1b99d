#pragma once

namespace KeloDesignPatterns::Command {

// Turns re-entrant calls into a loop. Run performs a step; a Run asked for while
// a step is still running (a child that ends inside its own Execute asks its
// parent to go on) is not nested but picked up once that step returns. A chain
// of instant steps therefore runs at a constant stack depth.
//
// The owner must stay alive until Run returns.
class ReentrantLoop {
public:
    template <typename Step>
    void Run(Step&& step) {
        _pending = true;
        if (_running)
            return;
        _running = true;
        struct Reset {
            bool& running;
            ~Reset() { running = false; }
        } reset{_running};
        while (_pending) {
            _pending = false;
            step();
        }
    }

    // Forgets a step that was asked for but has not run yet.
    void DropPending() { _pending = false; }
    bool IsRunning() const { return _running; }

private:
    bool _pending = false;
    bool _running = false;
};

}  // namespace KeloDesignPatterns::Command
