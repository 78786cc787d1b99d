/*
 * Runs the base break and the sound as one parallel command, so both start together; a subclass
 * changes the sound through BreakSound().
 */
#include "presentation/AnchorDizVisual.h"

#include <memory>

#include "commands/core/ParallelCommand.h"
#include "engine/core/BlockPool.h"

KeloDesignPatterns::Command::CommandPtr AnchorDizVisual::GetBreakAnimation() {
    auto animation = engine::MakePooled<KeloDesignPatterns::Command::ParallelCommand>();
    animation->AddAction(SfxAction(BreakSound()));
    animation->AddCommand(BoardItemVisual::GetBreakAnimation());
    return animation;
}
