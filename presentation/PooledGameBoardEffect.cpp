#include "presentation/PooledGameBoardEffect.h"

#include <utility>

#include "board/model/BoardLayerController.h"
#include "board/model/GameBoard.h"
#include "commands/pools/DeltaPoolController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

PooledGameBoardEffect::PooledGameBoardEffect(GameBoard* inGameBoard, std::string inPrefabPath,
                                             int inPoolSize)
    : _gameBoard(inGameBoard), _prefabName(std::move(inPrefabPath)), _poolSize(inPoolSize) {}

engine::GameObject* PooledGameBoardEffect::PooledObject() {
    if (engine::GameObject* existing = _pooledObject_.Get())
        return existing;
    GameBoard* board = _gameBoard.Get();
    if (!board)
        return nullptr;
    engine::Transform* layer =
        board->LayerController().GetLayerTransform(BoardLayerController::ItemLayer::Effects);
    _pool = DeltaPoolController::GetOrCreatePoolForResource(PoolKey(), _poolSize, 1);
    engine::GameObject* object = _pool->Spawn(layer, true);
    object->GetTransform()->SetLocalScale(engine::Vector3::One());
    object->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    _pooledObject_.Reset(object);
    return object;
}
