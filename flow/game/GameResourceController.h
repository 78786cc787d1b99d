#pragma once

#include <string>

#include "commands/pools/GameObjectPool.h"
#include "commands/pools/PooledObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// The pooled resources of the games (board background and grid pieces), all in the pool
// group "game". Pools are kept from game to game, since the next level mostly draws the
// same pieces; a pool that neither of the last two games spawned from is destroyed when a
// game ends. Games are counted over the application's life (not per scene), so the records
// survive scene switches; a new application starts from game 0 with no records.
class GameResourceController {
public:
    static constexpr const char* GAME_POOL_GROUP_NAME = "game";
    // Sizes of a pool first made by SpawnResource.
    static constexpr int SPAWN_POOL_SIZE = 10;
    static constexpr int SPAWN_POOL_INCREMENT = 1;

    struct GameResourceInfo {
        std::string resourceId;
        int lastSessionUsed = 0;
    };

    GameResourceController() = delete;

    // Makes the resource's pool with these sizes, or leaves the one there. A prepared pool
    // that is never spawned from has no record, so no clean-up destroys it.
    static void PreparePool(const std::string& resourceId, int initialPoolSize,
                            int poolIncrementSize);
    // From the resource's pool (made if needed), recording the resource as used in this
    // game; null when the resource has no template.
    static PooledObject* SpawnResource(const std::string& resourceId, engine::Transform* parent,
                                       const engine::Vector3& worldPosition,
                                       const engine::Quaternion& worldRotation);
    template <typename T>
    static T* SpawnResource(const std::string& resourceId, engine::Transform* parent,
                            const engine::Vector3& worldPosition,
                            const engine::Quaternion& worldRotation) {
        PooledObject* spawned = SpawnResource(resourceId, parent, worldPosition, worldRotation);
        return spawned ? spawned->GetGameObject()->GetComponent<T>() : nullptr;
    }

    // Destroys the pool of every recorded resource last used before game
    // CurrentGameSession() - preserveResourcesFromPreviousSessions.
    static void DestroyUnusedResources(int preserveResourcesFromPreviousSessions);
    // Every object of the group back to its pool; the next game begins.
    static void EndSession();

    static int CurrentGameSession();
    // The resource's record; null when it was never spawned.
    static const GameResourceInfo* FindResourceInfo(const std::string& resourceId);
};
