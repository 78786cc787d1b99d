/*
 * Gives the empty attackers their shared break animation: an empty command made through the block
 * pool.
 */
#include "board/rules/EmptyAttacker.h"

#include <memory>

#include "commands/core/EmptyCommand.h"
#include "engine/core/BlockPool.h"

KeloDesignPatterns::Command::CommandPtr EmptyAttacker::GetBreakAnimationForTarget(
    const BoardItem*) const {
    return engine::MakePooled<KeloDesignPatterns::Command::EmptyCommand>();
}
