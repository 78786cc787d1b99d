#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "commands/core/Command.h"
#include "commands/pools/DeltaPoolHandle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace KeloDesignPatterns::Command {
class CompositeCommand;
class ParallelCommand;
}  // namespace KeloDesignPatterns::Command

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
    // The pool size of the board items' effects.
    static constexpr int ITEM_EFFECT_POOL_SIZE = 10;
    // An effect goes back to its pool this long after its step began.
    static constexpr float RECYCLE_DELAY = 2.5f;

    // `inPrefabPath` is the effect's name.
    PooledGameBoardEffect(GameBoard* inGameBoard, std::string_view inPrefabPath, int inPoolSize);

    // Built once per effect name and kept: every placement asks for it twice
    // (the template, the pool), and a turn places an effect for nearly every
    // break.
    const std::string& PoolKey() const { return _poolKey->key; }
    engine::GameObject* PooledObject();
    // Null before first use.
    const std::shared_ptr<DeltaPool>& Pool() const { return _pool; }

    // Takes the object (still inactive) and puts it at the point, keeping the
    // effect's own depth in front of the board. Null when the effect has no
    // template or there is no board: the animation then plays without it.
    engine::GameObject* PlaceAt(const engine::Vector3& worldPosition);
    // The same, at the point's own depth: for an effect placed in front of
    // something, which would otherwise be placed twice.
    engine::GameObject* PlaceExactlyAt(const engine::Vector3& worldPosition);
    // One step that activates the placed object and returns it to its pool
    // `recycleDelay` later, completing at once: what AddPlaySteps adds. Should
    // `owner` be cancelled or dropped before the step ran, the object goes
    // back at once. Null before the object is placed.
    KeloDesignPatterns::Command::CommandPtr MakePlayStep(
        KeloDesignPatterns::Command::Command& owner, float recycleDelay = RECYCLE_DELAY);
    // Adds to `steps` the activation of the placed object and its return to its
    // pool RECYCLE_DELAY later. Should `owner` (the animation the steps belong
    // to) be cancelled or dropped before the activation ran, the object goes
    // back to its pool at once, so an animation that never plays holds none.
    void AddPlaySteps(KeloDesignPatterns::Command::Command& owner,
                      KeloDesignPatterns::Command::ParallelCommand& steps,
                      float recycleDelay = RECYCLE_DELAY);
    // For an object already shown (activated when placed): adds to `steps` its
    // return to its pool `recycleDelay` after the step runs. Should `owner` be
    // cancelled or dropped before that step ran, the object goes back at once.
    void AddRecycleStep(KeloDesignPatterns::Command::Command& owner,
                        KeloDesignPatterns::Command::CompositeCommand& steps, float recycleDelay);

    // One placement's object, its pool and whether its steps have begun: what
    // the steps and the owner's cancel handler share.
    struct Use {
        engine::Ref<engine::GameObject> effect;
        std::weak_ptr<DeltaPool> pool;
        bool started = false;

        // Sends the object home unless its steps have begun (once).
        void ReturnUnlessStarted();
    };

private:
    class PlayStep;

    // An effect name's key and the pool found for it, shared by every effect of
    // that name: a turn takes one effect object for nearly every break.
    struct PoolKeyEntry {
        std::string key;
        DeltaPoolHandle pool;
    };
    static PoolKeyEntry& KeyFor(std::string_view effectName);
    // The pooled object at full size, or null (see PlaceAt).
    engine::GameObject* TakeForPlacing();
    KeloDesignPatterns::Command::CommandPtr MakeStep(KeloDesignPatterns::Command::Command& owner,
                                                     float recycleDelay, bool activates);

    // The use the caller's steps mark as begun; until then a cancelled `owner`
    // sends the object back to its pool.
    std::shared_ptr<Use> ReturnUnlessStarted(KeloDesignPatterns::Command::Command& owner);

    engine::Ref<engine::GameObject> _pooledObject_;
    std::shared_ptr<DeltaPool> _pool;
    engine::Ref<GameBoard> _gameBoard;
    PoolKeyEntry* _poolKey;
    int _poolSize;
};
