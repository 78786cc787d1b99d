#pragma once

#include <functional>
#include <memory>

#include "commands/core/Command.h"

namespace KeloDesignPatterns::Command {

namespace detail {
// Whether one run of a command is still on; shared by the command and its tokens.
struct DriverRun {
    bool running = true;
};
}  // namespace detail

// Links one run of a command to what will end it from outside: a routine, or a
// tween's completion handler. That driver holds a Token, which keeps the command
// alive while it waits.
//
// A driver can be dropped before it finishes: its host destroyed or deactivated,
// the routine runner gone, the tween killed by its watchdog or a scene load. The
// token notices when it goes unfinished and ends the run through `onDropped` on
// the next frame, so no parent or queue waits for it forever. While the
// application shuts down nothing more may run: the token then abandons the
// command (Command::Abandon), which breaks the ownership cycles between it and
// its waiting ancestors without running any of their code.
//
// The command ends the run itself (End) when it is cancelled or started again;
// its tokens then go quiet.
class CommandDriver {
public:
    class Token {
    public:
        Token(Token&& other) noexcept = default;
        Token& operator=(Token&&) = delete;
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        ~Token();

        // The driver reached its end. True when the run was still on: the caller
        // then ends the command. False when the command had ended the run.
        bool Finish();

    private:
        friend class CommandDriver;
        Token(std::shared_ptr<detail::DriverRun> state, CommandPtr command,
              std::function<void()> onDropped);

        std::shared_ptr<detail::DriverRun> _state;
        CommandPtr _command;
        std::function<void()> _onDropped;
    };

    CommandDriver() = default;
    ~CommandDriver() { End(); }
    CommandDriver(const CommandDriver&) = delete;
    CommandDriver& operator=(const CommandDriver&) = delete;

    // Starts a run of `command` (an earlier run goes quiet). `onDropped` runs,
    // deferred to the next frame, if the returned token goes unfinished while the
    // run is still on.
    Token Begin(CommandPtr command, std::function<void()> onDropped);
    // The command ended the run.
    void End();
    bool IsRunning() const;

private:
    std::shared_ptr<detail::DriverRun> _state;
};

}  // namespace KeloDesignPatterns::Command
