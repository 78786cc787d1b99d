#include "presentation/NestingDizVisual.h"

#include "commands/queue/WaitCommand.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using KeloDesignPatterns::Command::ParallelCommand;

void NestingDizVisual::Initialize(BoardItem* onBoardItem) {
    BoardItemVisual::Initialize(onBoardItem);
    _cachedBreakAnimation.reset();
}

KeloDesignPatterns::Command::CommandPtr NestingDizVisual::GetBreakAnimation() {
    auto animation = std::make_shared<ParallelCommand>();
    engine::Ref<engine::GameObject> self(GetGameObject());
    animation->AddAction([self] {
        if (engine::GameObject* object = self.Get())
            object->SetActive(false);
    });
    animation->AddCommand(
        std::make_shared<KeloDesignPatterns::Command::WaitCommand>(DURATION_OF_BREAK_ANIMATION));
    _cachedBreakAnimation = animation;
    return animation;
}

void NestingDizVisual::CollectAndQueueBombVisual(BoardItemVisual* bombVisual) {
    if (!bombVisual)
        return;
    engine::Ref<engine::GameObject> bomb(bombVisual->GetGameObject());
    auto popIn = [bomb] {
        std::make_shared<GameObjectZestScaleTo>(bomb.Get(), engine::Vector3::One(),
                                                _DURATION_OF_SCALE_UP_ANIMATION,
                                                engine::EaseType::BackOut)
            ->Execute();
    };
    if (_cachedBreakAnimation)
        _cachedBreakAnimation->AddAction(popIn);
    else
        popIn();  // No break of its own to ride along: the bomb shows at once.
}
