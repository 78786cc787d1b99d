/*
 * Hands out one hero object, spawned on the first request, until ReturnToPool gives it up. The
 * pool is also found or created on demand and is kept after a return, so a later request spawns
 * from it without checking for the template again.
 */
#include "presentation/commands/PooledIgpuHeroAnimation.h"

#include <utility>

#include "board/model/GameBoard.h"
#include "commands/pools/DeltaPool.h"
#include "commands/pools/DeltaPoolController.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

PooledIgpuHeroAnimation::PooledIgpuHeroAnimation(GameBoard* inGameBoard, std::string inPrefabPath)
    : _prefabName(std::move(inPrefabPath)), _gameBoard(inGameBoard) {}

engine::GameObject* PooledIgpuHeroAnimation::PooledObject() {
    if (engine::GameObject* existing = _pooledObject_.Get())
        return existing;
    GameBoard* board = _gameBoard.Get();
    // Without its template the booster plays without a hero.
    if (!board || (!_pool && !engine::Resources::HasTemplate(ResourcePath())))
        return nullptr;
    if (!_pool)
        _pool = DeltaPoolController::GetOrCreatePoolForResource(ResourcePath(), _POOLSIZE, 1);
    engine::GameObject* object = _pool->Spawn(board->GetTransform()->Parent(), true);
    if (!object)
        return nullptr;
    // A pooled object may still carry the scale and position of its last use.
    object->GetTransform()->SetLocalScale(engine::Vector3::One());
    object->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    _pooledObject_.Reset(object);
    return object;
}

void PooledIgpuHeroAnimation::ReturnToPool() {
    // The reference is dropped even if the object is already gone, so a second call does nothing.
    if (_pool && _pooledObject_.Get())
        _pool->Despawn(_pooledObject_);
    _pooledObject_.Reset();
}
