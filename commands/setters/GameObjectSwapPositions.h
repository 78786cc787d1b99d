#pragma once

#include <memory>

#include "commands/core/ParallelCommand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseType.h"

// Moves two scene objects to each other's world positions (as they were when
// the command was built) at the same time. Either object gone when it starts:
// it completes at once and moves nothing.
class GameObjectSwapPositions : public KeloDesignPatterns::Command::ParallelCommand {
public:
    GameObjectSwapPositions(engine::GameObject* inObject1, engine::GameObject* inObject2,
                            float duration, engine::EaseType inEaseType = engine::EaseType::Linear);

protected:
    void WillExecute() override;

private:
    engine::Ref<engine::GameObject> _object1;
    engine::Ref<engine::GameObject> _object2;
    engine::Vector3 _startPosition1;
    engine::Vector3 _startPosition2;
    float _duration;
    engine::EaseType _easeType;
    std::shared_ptr<KeloDesignPatterns::Command::ParallelCommand> _cmd;
};
