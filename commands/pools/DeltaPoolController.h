#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "commands/pools/DeltaPool.h"
#include "commands/pools/DeltaPoolHandle.h"
#include "commands/pools/DeltaPoolTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/singletons/ApplicationScope.h"

// The registry of delta pools by key (usually the template's resource path).
// Pools are made on first request and live until removed. The registry belongs
// to the running Application: its pools' instances go with that Application's
// scenes, so a new Application (each test makes one) starts with an empty one.
class DeltaPoolController {
public:
    DeltaPoolController() = delete;

    static constexpr int DEFAULT_POOL_SIZE = 10;
    static constexpr int DEFAULT_INCREMENT_SIZE = 1;

    // The key's pool; made from `targetObject` with these sizes when the key has
    // none. An existing pool is returned unchanged whatever is passed. A pool
    // whose first instances cannot be made is not registered.
    static std::shared_ptr<DeltaPool> GetOrCreatePoolForObject(
        const std::string& objectKey, const DeltaPoolTemplate& targetObject,
        int initialPoolSize = DEFAULT_POOL_SIZE, int incrementSize = DEFAULT_INCREMENT_SIZE);
    // The pool of the resource template at `resourcePath`, registered under the path.
    static std::shared_ptr<DeltaPool> GetOrCreatePoolForResource(
        const std::string& resourcePath, int initialPoolSize = DEFAULT_POOL_SIZE,
        int incrementSize = DEFAULT_INCREMENT_SIZE);
    static std::shared_ptr<DeltaPool> GetPoolForKey(const std::string& objectKey);
    static bool HasPoolForKey(const std::string& objectKey);

    // Returns the object to the key's pool; throws engine::Exception "Unable to
    // despawn gameObject: GameObject to despawn does not have a pool." when the
    // key has none.
    static void DespawnPooledObject(const std::string& objectKey,
                                    const engine::Ref<engine::GameObject>& spawnedObject);
    // The same through a handle kept by the caller for the key.
    static void DespawnPooledObject(DeltaPoolHandle& handle, const std::string& objectKey,
                                    const engine::Ref<engine::GameObject>& spawnedObject);
    // Clears the key's pool and forgets it; nothing when there is none.
    static void RemoveObjectPool(const std::string& objectKey);
    static void DespawnAllPools();
    // Clears every pool, then forgets them all.
    static void ClearAllPools();

    // Where created and returned instances go; null (the default): the scene root.
    static engine::Transform* DespawnParent();
    static void SetDespawnParent(engine::Transform* parent);

    // Changes whenever a registered pool may have left the registry: a pool
    // removed, the pools cleared, a new Application's registry begun. While it
    // stays the same, every pool found before is still registered under its key.
    static std::uint64_t RegistryGeneration();

private:
    struct Registry {
        ApplicationScope::Token application;
        std::map<std::string, std::shared_ptr<DeltaPool>> objectPools;
        engine::Ref<engine::Transform> despawnParent;
        std::uint64_t generation = 0;
    };
    static Registry& Current();
    // Starts a new generation of the registry (see RegistryGeneration).
    static void EndHolds(Registry& registry);
    // The key's entry, or null; no reference count is taken.
    static const std::shared_ptr<DeltaPool>* FindPool(const std::string& objectKey);
};
