#include "presentation/PooledGameBoardEffect.h"

#include <utility>

#include "board/model/BoardLayerController.h"
#include "board/model/GameBoard.h"
#include "commands/core/ParallelCommand.h"
#include "commands/pools/DeltaPoolController.h"
#include "commands/pools/RecycleObejectBackToDeltaPool.h"
#include "engine/assets/Resources.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

PooledGameBoardEffect::PooledGameBoardEffect(GameBoard* inGameBoard, std::string_view inPrefabPath,
                                             int inPoolSize)
    : _gameBoard(inGameBoard), _poolSize(inPoolSize) {
    _poolKey.reserve(std::char_traits<char>::length(PREFAB_PATH_FOLDER) + inPrefabPath.size());
    _poolKey.append(PREFAB_PATH_FOLDER).append(inPrefabPath);
}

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

engine::GameObject* PooledGameBoardEffect::PlaceAt(const engine::Vector3& worldPosition) {
    if (!_gameBoard.Get() || !engine::Resources::HasTemplate(PoolKey()))
        return nullptr;
    engine::GameObject* object = PooledObject();
    if (!object)
        return nullptr;
    engine::Transform* transform = object->GetTransform();
    transform->SetPosition({worldPosition.x, worldPosition.y, transform->Position().z});
    transform->SetLocalScale(engine::Vector3::One());
    return object;
}

void PooledGameBoardEffect::AddPlaySteps(KeloDesignPatterns::Command::Command& owner,
                                         KeloDesignPatterns::Command::ParallelCommand& steps,
                                         float recycleDelay) {
    engine::GameObject* object = _pooledObject_.Get();
    if (!object || !_pool)
        return;
    engine::Ref<engine::GameObject> effect(object);
    auto activated = ReturnUnlessStarted(owner);
    steps.AddAction([effect, activated] {
        *activated = true;
        if (engine::GameObject* shown = effect.Get())
            shown->SetActive(true);
    });
    steps.AddCommand(
        engine::MakePooled<RecycleObejectBackToDeltaPool>(_pool, object, recycleDelay));
}

void PooledGameBoardEffect::AddRecycleStep(KeloDesignPatterns::Command::Command& owner,
                                           KeloDesignPatterns::Command::CompositeCommand& steps,
                                           float recycleDelay) {
    engine::GameObject* object = _pooledObject_.Get();
    if (!object || !_pool)
        return;
    auto started = ReturnUnlessStarted(owner);
    steps.AddAction([started] { *started = true; });
    steps.AddCommand(
        engine::MakePooled<RecycleObejectBackToDeltaPool>(_pool, object, recycleDelay));
}

std::shared_ptr<bool> PooledGameBoardEffect::ReturnUnlessStarted(
    KeloDesignPatterns::Command::Command& owner) {
    engine::Ref<engine::GameObject> effect(_pooledObject_.Get());
    std::weak_ptr<DeltaPool> pool = _pool;
    auto started = std::make_shared<bool>(false);
    owner.CanceledEvent().Add([effect, pool, started](auto&&...) {
        if (*started)
            return;
        *started = true;
        if (std::shared_ptr<DeltaPool> home = pool.lock(); home && effect.Get())
            home->Despawn(effect);
    });
    return started;
}
