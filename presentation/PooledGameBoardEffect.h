#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"

class DeltaPool;
class GameBoard;

namespace engine {
class GameObject;
}  // namespace engine

// One effect object of the board, taken from the pool of its template under
// "Prefabs/Gameplay/Effects/" into the board's Effects layer on first use; later
// uses give the same object. It comes out inactive: the caller places it,
// activates it when its animation step runs and sends it back to its pool.
class PooledGameBoardEffect {
public:
    static constexpr const char* PREFAB_PATH_FOLDER = "Prefabs/Gameplay/Effects/";

    // `inPrefabPath` is the effect's name.
    PooledGameBoardEffect(GameBoard* inGameBoard, std::string inPrefabPath, int inPoolSize);

    std::string PoolKey() const { return PREFAB_PATH_FOLDER + _prefabName; }
    engine::GameObject* PooledObject();
    // Null before first use.
    const std::shared_ptr<DeltaPool>& Pool() const { return _pool; }

private:
    engine::Ref<engine::GameObject> _pooledObject_;
    std::shared_ptr<DeltaPool> _pool;
    engine::Ref<GameBoard> _gameBoard;
    std::string _prefabName;
    int _poolSize;
};
