#include "commands/core/CommandDriver.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/BlockPool.h"

namespace KeloDesignPatterns::Command {

namespace {

// A dropped run waiting for the next frame. If the frame never comes (the
// application goes first) it abandons the command.
class DroppedRun {
public:
    DroppedRun(std::shared_ptr<detail::DriverRun> state, CommandPtr command,
               std::function<void()> onDropped)
        : _state(std::move(state)),
          _command(std::move(command)),
          _onDropped(std::move(onDropped)) {}
    DroppedRun(const DroppedRun&) = delete;
    DroppedRun& operator=(const DroppedRun&) = delete;

    ~DroppedRun() {
        if (!_handled && _state->running) {
            _state->running = false;
            _command->Abandon();
        }
    }

    void Run() {
        _handled = true;
        // Cancelled or started again in the meantime: that run is not this one.
        if (!_state->running)
            return;
        _state->running = false;
        if (_onDropped)
            _onDropped();
    }

private:
    std::shared_ptr<detail::DriverRun> _state;
    CommandPtr _command;
    std::function<void()> _onDropped;
    bool _handled = false;
};

}  // namespace

CommandDriver::Token::Token(std::shared_ptr<detail::DriverRun> state, CommandPtr command,
                            std::function<void()> onDropped)
    : _state(std::move(state)), _command(std::move(command)), _onDropped(std::move(onDropped)) {}

CommandDriver::Token::~Token() {
    if (!_state || !_state->running)
        return;
    engine::Application* app = engine::Application::Current();
    if (app && !app->IsQuitting()) {
        // Deferred: drivers are dropped from inside the scheduler's and the tween
        // manager's loops, where starting new work is not safe.
        auto dropped = engine::MakePooled<DroppedRun>(std::move(_state), std::move(_command),
                                                      std::move(_onDropped));
        app->Invoke([dropped] { dropped->Run(); }, 0.0f);
        return;
    }
    _state->running = false;
    _command->Abandon();
}

bool CommandDriver::Token::Finish() {
    if (!_state || !_state->running)
        return false;
    _state->running = false;
    return true;
}

CommandDriver::Token CommandDriver::Begin(CommandPtr command, std::function<void()> onDropped) {
    End();
    // The last run's state is reused once no token or dropped run refers to it.
    if (_state && _state.use_count() == 1)
        _state->running = true;
    else
        _state = engine::MakePooled<detail::DriverRun>();
    return Token(_state, std::move(command), std::move(onDropped));
}

void CommandDriver::End() {
    // The state stays for the next run to reuse; every token of this run
    // sees it stopped.
    if (_state)
        _state->running = false;
}

bool CommandDriver::IsRunning() const {
    return _state && _state->running;
}

}  // namespace KeloDesignPatterns::Command
