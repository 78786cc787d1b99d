/*
 * Logs first and completes second, so the message is already logged when completion handlers run.
 */
#include "commands/core/LogCommand.h"

#include <utility>

#include "engine/core/Log.h"

namespace KeloDesignPatterns::Command {

LogCommand::LogCommand(std::string message) : _message(std::move(message)) {}

void LogCommand::Execute() {
    engine::Log::Debug("[#Command] " + _message);
    OnComplete();
}

}  // namespace KeloDesignPatterns::Command
