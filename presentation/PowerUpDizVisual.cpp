#include "presentation/PowerUpDizVisual.h"

#include "board/model/BoardItem.h"
#include "board/rules/BoardItemUtil.h"
#include "presentation/BoardItemVisualShrinkCommand.h"

KeloDesignPatterns::Command::CommandPtr PowerUpDizVisual::GetBreakAnimationForIAttacker(
    const BoardItem* target) {
    return MakeTargetShrink(target);
}

std::shared_ptr<KeloDesignPatterns::Command::SerialCommand> PowerUpDizVisual::MakeTargetShrink(
    const BoardItem* target) {
    auto animation = std::make_shared<KeloDesignPatterns::Command::SerialCommand>();
    if (BoardItemVisual* visual = target ? target->Visuals() : nullptr)
        animation->AddCommand(std::make_shared<BoardItemVisualShrinkCommand>(visual));
    return animation;
}

int PowerUpDizVisual::DistanceTo(const BoardItem* target) const {
    const BoardItem* self = OnBoardItem();
    return self && target ? BoardItemUtil::ManhattanDistance(*target, self->CurrentIndices()) : 0;
}
