/*
 * Ends inside its own Execute, so listeners must subscribe before it.
 */
#include "commands/core/EmptyCommand.h"

namespace KeloDesignPatterns::Command {

void EmptyCommand::Execute() {
    OnComplete();
}

}  // namespace KeloDesignPatterns::Command
