#pragma once

#include <map>
#include <memory>
#include <string>

#include "commands/pools/DeltaPoolTemplate.h"
#include "commands/pools/GameObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/singletons/ApplicationScope.h"

class PooledObject;

// The registry of scene-object pools, in named groups (the game keeps the
// resources of one game in the group "game" and returns them all when the game
// ends). Groups and pools are made on first request and live until destroyed
// through DestroyObjectPool or DestroyAllPools. The registry belongs to the
// running Application: its pools' instances go with that Application's scenes,
// so a new Application (each test makes one) starts with an empty one.
class PoolController {
public:
    PoolController() = delete;

    static constexpr const char* DEFAULT_POOL_GROUP_NAME = "default";
    static constexpr int DEFAULT_POOL_SIZE = 10;
    static constexpr int DEFAULT_INCREMENT_SIZE = 1;

    // The pools of one group, by key.
    class PoolGroup {
    public:
        bool ContainsPool(const std::string& key) const;
        bool TryGetPoolForKey(const std::string& key, std::shared_ptr<GameObjectPool>& pool) const;
        // The key's pool; made from `poolObject` with these sizes when the key has
        // none. A pool whose first instances cannot be made is not registered.
        std::shared_ptr<GameObjectPool> GetOrCreatePoolForKey(const std::string& poolKey,
                                                              const DeltaPoolTemplate& poolObject,
                                                              int initialPoolSize,
                                                              int incrementSize);
        // The same keyed by the resource path; the template is looked up only
        // when the pool is made.
        std::shared_ptr<GameObjectPool> GetOrCreatePoolForResource(const std::string& prefabPath,
                                                                   int initialPoolSize,
                                                                   int incrementSize);
        // Destroys the key's idle instances and forgets the pool; nothing when
        // the key has none.
        void DestroyPool(const std::string& poolKey);
        void DestroyAllPools();
        void DespawnAllPools();

    private:
        std::map<std::string, std::shared_ptr<GameObjectPool>> _objectPools;
    };

    // The key's pool in the group (both made when missing). An existing pool is
    // returned unchanged whatever is passed.
    static std::shared_ptr<GameObjectPool> GetOrCreatePoolForObject(
        const std::string& objectKey, const DeltaPoolTemplate& targetObject,
        int initialPoolSize = DEFAULT_POOL_SIZE, int incrementSize = DEFAULT_INCREMENT_SIZE,
        const std::string& poolGroupName = DEFAULT_POOL_GROUP_NAME);
    static std::shared_ptr<GameObjectPool> GetOrCreatePoolForResource(
        const std::string& resourcePath, int initialPoolSize = DEFAULT_POOL_SIZE,
        int incrementSize = DEFAULT_INCREMENT_SIZE,
        const std::string& poolGroupName = DEFAULT_POOL_GROUP_NAME);

    // Returns the object to the key's pool of the group. Throws
    // ArgumentException "Unable to despawn gameObject: Pool Group does not
    // exist" for a missing group and engine::Exception "Unable to despawn
    // gameObject: GameObject to despawn does not have a pool." for a missing pool.
    static void DespawnPooledObject(const std::string& objectKey, PooledObject* spawnedObject,
                                    const std::string& poolGroupName = DEFAULT_POOL_GROUP_NAME);

    static bool HasPoolGroupWithName(const std::string& poolGroupName = DEFAULT_POOL_GROUP_NAME);
    static bool HasPoolForKey(const std::string& objectKey,
                              const std::string& poolGroupName = DEFAULT_POOL_GROUP_NAME);

    // Destroys the pool's idle instances and forgets the pool; nothing when the
    // group or the pool is missing.
    static void DestroyObjectPool(const std::string& objectKey,
                                  const std::string& poolGroupName = DEFAULT_POOL_GROUP_NAME);
    // Returns every instance handed out by the group's pools.
    static void DespawnAllPools(const std::string& poolGroupName = DEFAULT_POOL_GROUP_NAME);
    // Destroys the idle instances of every pool of the group and forgets the
    // pools; the group itself stays.
    static void DestroyAllPools(const std::string& poolGroupName = DEFAULT_POOL_GROUP_NAME);

    // Where created and returned instances go; null (the default): the scene root.
    static engine::Transform* DespawnParent();
    static void SetDespawnParent(engine::Transform* parent);

private:
    struct Registry {
        ApplicationScope::Token application;
        std::map<std::string, PoolGroup> poolGroups;
        engine::Ref<engine::Transform> despawnParent;
    };
    static Registry& Current();
    static PoolGroup* FindGroup(const std::string& poolGroupName);
};
