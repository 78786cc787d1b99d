#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"

class DeltaPool;
class GameBoard;

namespace engine {
class GameObject;
}  // namespace engine

// The hero animation of a booster (the claw, the laser gun): one object from a
// pool of its template under "Prefabs/Game/IGPU/", spawned on first use beside
// the board (under the board's parent) and kept inactive until the booster's
// sequence shows it. Later uses give the same object until it is returned.
class PooledIgpuHeroAnimation {
public:
    static constexpr const char* _PREFAB_FOLDER_PATH = "Prefabs/Game/IGPU/";
    static constexpr int _POOLSIZE = 1;

    PooledIgpuHeroAnimation(GameBoard* inGameBoard, std::string inPrefabPath);

    std::string ResourcePath() const { return _PREFAB_FOLDER_PATH + _prefabName; }
    // The spawned object; null without a board or without the template.
    engine::GameObject* PooledObject();
    engine::GameObject* GetAndCreatePooledBoardEffectInstance() { return PooledObject(); }
    const std::shared_ptr<DeltaPool>& Pool() const { return _pool; }
    void SetPool(std::shared_ptr<DeltaPool> pool) { _pool = std::move(pool); }
    // Sends the object back to its pool; the next use spawns one again.
    void ReturnToPool();

private:
    std::string _prefabName;
    engine::Ref<engine::GameObject> _pooledObject_;
    std::shared_ptr<DeltaPool> _pool;
    engine::Ref<GameBoard> _gameBoard;
};
