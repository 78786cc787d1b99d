#include "presentation/BlockTileVisual.h"

#include <memory>

#include "commands/core/ParallelCommand.h"
#include "commands/tween/GameObjectZestScaleTo.h"

KeloDesignPatterns::Command::CommandPtr BlockTileVisual::GetBreakAnimation() {
    auto animation = std::make_shared<KeloDesignPatterns::Command::ParallelCommand>();
    animation->AddCommand(std::make_shared<GameObjectZestScaleTo>(
        GetGameObject(), engine::Vector3::Zero(), BREAK_SHRINK_DURATION, engine::EaseType::SineIn));
    return animation;
}
