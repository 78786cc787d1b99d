/*
 * Keeps pools in two levels of maps, group name and then key, inside one registry tied to the
 * current Application. Every static method reaches that registry through Current, which replaces
 * it when the Application has changed. Requests that create go through operator[] and so add a
 * missing group, while queries, returns and destruction use FindGroup and add nothing. Pools are
 * shared pointers, so one that has left the registry lives on for as long as somebody else holds
 * it.
 */
#include "commands/pools/PoolController.h"

#include <utility>
#include <vector>

#include "commands/pools/PooledObject.h"
#include "engine/core/Exceptions.h"

bool PoolController::PoolGroup::ContainsPool(const std::string& key) const {
    return _objectPools.count(key) != 0;
}

// On a miss `pool` is overwritten with null, so whatever the caller had in it is lost.
bool PoolController::PoolGroup::TryGetPoolForKey(const std::string& key,
                                                 std::shared_ptr<GameObjectPool>& pool) const {
    auto found = _objectPools.find(key);
    if (found == _objectPools.end()) {
        pool = nullptr;
        return false;
    }
    pool = found->second;
    return true;
}

std::shared_ptr<GameObjectPool> PoolController::PoolGroup::GetOrCreatePoolForKey(
    const std::string& poolKey, const DeltaPoolTemplate& poolObject, int initialPoolSize,
    int incrementSize) {
    std::shared_ptr<GameObjectPool> pool;
    if (TryGetPoolForKey(poolKey, pool))
        return pool;
    // Made before it is registered: a template that cannot be instantiated
    // leaves no pool behind.
    pool = std::make_shared<GameObjectPool>(poolObject, initialPoolSize, incrementSize);
    _objectPools[poolKey] = pool;
    return pool;
}

std::shared_ptr<GameObjectPool> PoolController::PoolGroup::GetOrCreatePoolForResource(
    const std::string& prefabPath, int initialPoolSize, int incrementSize) {
    std::shared_ptr<GameObjectPool> pool;
    // Checked here as well as in GetOrCreatePoolForKey, so that a hit builds no template.
    if (TryGetPoolForKey(prefabPath, pool))
        return pool;
    return GetOrCreatePoolForKey(prefabPath, DeltaPoolTemplate::FromResource(prefabPath),
                                 initialPoolSize, incrementSize);
}

void PoolController::PoolGroup::DestroyPool(const std::string& poolKey) {
    auto found = _objectPools.find(poolKey);
    if (found == _objectPools.end())
        return;
    // Taken out of the map before anything is destroyed: the local pointer keeps the pool alive
    // through DestroyAll, and a lookup by this key no longer finds it. Instances still handed out
    // are not destroyed.
    std::shared_ptr<GameObjectPool> pool = std::move(found->second);
    _objectPools.erase(found);
    pool->DestroyAll();
}

void PoolController::PoolGroup::DestroyAllPools() {
    std::map<std::string, std::shared_ptr<GameObjectPool>> pools = std::move(_objectPools);
    // A moved-from map is only guaranteed to be valid, not empty, so it is cleared explicitly
    // before the pools are emptied.
    _objectPools.clear();
    for (const auto& entry : pools)
        entry.second->DestroyAll();
}

void PoolController::PoolGroup::DespawnAllPools() {
    // A copy: a pooled component's despawn handler may create or destroy pools.
    std::vector<std::shared_ptr<GameObjectPool>> pools;
    // The copied shared pointers also keep each pool alive until its turn, even if a handler
    // removes it from the group.
    pools.reserve(_objectPools.size());
    for (const auto& entry : _objectPools)
        pools.push_back(entry.second);
    for (const auto& pool : pools)
        pool->DespawnAll();
}

PoolController::Registry& PoolController::Current() {
    static Registry registry;
    if (!ApplicationScope::IsCurrent(registry.application)) {
        // Drops groups, pools and despawn parent together. The new token has to be stored
        // afterwards, since the fresh registry does not carry it and the next call would otherwise
        // reset everything again.
        registry = Registry{};
        registry.application = ApplicationScope::Current();
    }
    return registry;
}

// Looks up without inserting, so asking about an unknown group does not bring it into being.
PoolController::PoolGroup* PoolController::FindGroup(const std::string& poolGroupName) {
    auto& groups = Current().poolGroups;
    auto found = groups.find(poolGroupName);
    return found == groups.end() ? nullptr : &found->second;
}

std::shared_ptr<GameObjectPool> PoolController::GetOrCreatePoolForObject(
    const std::string& objectKey, const DeltaPoolTemplate& targetObject, int initialPoolSize,
    int incrementSize, const std::string& poolGroupName) {
    // The group is inserted before the pool is made. If making the pool throws, the empty group
    // remains: HasPoolGroupWithName then gives true while HasPoolForKey gives false for the key.
    return Current().poolGroups[poolGroupName].GetOrCreatePoolForKey(
        objectKey, targetObject, initialPoolSize, incrementSize);
}

std::shared_ptr<GameObjectPool> PoolController::GetOrCreatePoolForResource(
    const std::string& resourcePath, int initialPoolSize, int incrementSize,
    const std::string& poolGroupName) {
    return Current().poolGroups[poolGroupName].GetOrCreatePoolForResource(
        resourcePath, initialPoolSize, incrementSize);
}

// Group and key are checked before the object, so a missing group or pool throws even when
// `spawnedObject` is null. Once the pool is found, a null object is ignored, and one the pool has
// not handed out is refused with a warning.
void PoolController::DespawnPooledObject(const std::string& objectKey, PooledObject* spawnedObject,
                                         const std::string& poolGroupName) {
    PoolGroup* group = FindGroup(poolGroupName);
    if (!group)
        throw engine::ArgumentException("Unable to despawn gameObject: Pool Group does not exist");
    std::shared_ptr<GameObjectPool> pool;
    if (!group->TryGetPoolForKey(objectKey, pool))
        throw engine::Exception(
            "Unable to despawn gameObject: GameObject to despawn does not have a pool.");
    pool->Despawn(spawnedObject);
}

bool PoolController::HasPoolGroupWithName(const std::string& poolGroupName) {
    return FindGroup(poolGroupName) != nullptr;
}

bool PoolController::HasPoolForKey(const std::string& objectKey, const std::string& poolGroupName) {
    const PoolGroup* group = FindGroup(poolGroupName);
    return group && group->ContainsPool(objectKey);
}

void PoolController::DestroyObjectPool(const std::string& objectKey,
                                       const std::string& poolGroupName) {
    if (PoolGroup* group = FindGroup(poolGroupName))
        group->DestroyPool(objectKey);
}

void PoolController::DespawnAllPools(const std::string& poolGroupName) {
    if (PoolGroup* group = FindGroup(poolGroupName))
        group->DespawnAllPools();
}

void PoolController::DestroyAllPools(const std::string& poolGroupName) {
    if (PoolGroup* group = FindGroup(poolGroupName))
        group->DestroyAllPools();
}

// Read by the pools at each batch and each return, so a changed parent affects later moves only;
// instances already lying under the old one stay there.
engine::Transform* PoolController::DespawnParent() {
    return Current().despawnParent.Get();
}

void PoolController::SetDespawnParent(engine::Transform* parent) {
    // Stored in the registry, so it is forgotten with it and has to be set again for a new
    // Application.
    Current().despawnParent = parent;
}
