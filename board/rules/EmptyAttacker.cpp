#include "board/rules/EmptyAttacker.h"

#include <memory>

#include "commands/core/EmptyCommand.h"

KeloDesignPatterns::Command::CommandPtr EmptyAttacker::GetBreakAnimationForTarget(
    const BoardItem*) const {
    return std::make_shared<KeloDesignPatterns::Command::EmptyCommand>();
}
