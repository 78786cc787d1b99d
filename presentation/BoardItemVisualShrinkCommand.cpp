#include "presentation/BoardItemVisualShrinkCommand.h"

#include <memory>

#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/BlockPool.h"
#include "presentation/BoardItemVisual.h"

BoardItemVisualShrinkCommand::BoardItemVisualShrinkCommand(BoardItemVisual* boardItemVisual)
    : _boardItemVisual(boardItemVisual) {}

void BoardItemVisualShrinkCommand::WillExecute() {
    BoardItemVisual* visual = _boardItemVisual.Get();
    AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
        visual ? visual->GetGameObject() : nullptr, engine::Vector3::Zero(),
        BoardItemVisual::REMOVAL_SHRINK_DURATION, engine::EaseType::BackIn));
}
