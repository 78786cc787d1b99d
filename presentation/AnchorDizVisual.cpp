#include "presentation/AnchorDizVisual.h"

#include <memory>

#include "commands/core/ParallelCommand.h"

KeloDesignPatterns::Command::CommandPtr AnchorDizVisual::GetBreakAnimation() {
    auto animation = std::make_shared<KeloDesignPatterns::Command::ParallelCommand>();
    animation->AddAction(SfxAction(BreakSound()));
    animation->AddCommand(BoardItemVisual::GetBreakAnimation());
    return animation;
}
