/*
 * Builds two parallel world moves at start, each taking one object to the position the other had
 * at construction.
 */
#include "commands/setters/GameObjectSwapPositions.h"

#include "commands/effects/EaseBounceQRB.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Transform.h"

using KeloDesignPatterns::Command::CommandList;
using KeloDesignPatterns::Command::ParallelCommand;

namespace {

// The zero for a null object is never used as a target: WillExecute completes before it builds any
// move.
engine::Vector3 WorldPositionOf(engine::GameObject* object) {
    return object ? object->GetTransform()->Position() : engine::Vector3::Zero();
}

}  // namespace

GameObjectSwapPositions::GameObjectSwapPositions(engine::GameObject* inObject1,
                                                 engine::GameObject* inObject2, float duration,
                                                 engine::EaseType inEaseType)
    : _object1(inObject1),
      _object2(inObject2),
      _startPosition1(WorldPositionOf(inObject1)),
      _startPosition2(WorldPositionOf(inObject2)),
      _duration(duration),
      _easeType(inEaseType) {
    EaseBounceQRB::Register();
}

void GameObjectSwapPositions::WillExecute() {
    engine::GameObject* first = _object1.Get();
    engine::GameObject* second = _object2.Get();
    if (!first || !second) {
        OnComplete();
        return;
    }
    // The targets are the stored positions, not the current ones. Built with the objects at x = 1
    // and x = 5, the first goes to 5 and the second to 1, even if either has moved since. Both
    // moves have no delay, use world space and share duration and ease.
    _cmd = engine::MakePooled<ParallelCommand>(CommandList{
        engine::MakePooled<GameObjectZestMoveTo>(first, _startPosition2, _duration, _easeType, 0.0f,
                                                 false, true),
        engine::MakePooled<GameObjectZestMoveTo>(second, _startPosition1, _duration, _easeType,
                                                 0.0f, false, true),
    });
    AddCommand(_cmd);
}
