#include "commands/pools/DeltaPoolController.h"

#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"

DeltaPoolController::Registry& DeltaPoolController::Current() {
    static Registry registry;
    if (!ApplicationScope::IsCurrent(registry.application)) {
        registry = Registry{};
        registry.application = ApplicationScope::Current();
    }
    return registry;
}

std::shared_ptr<DeltaPool> DeltaPoolController::GetOrCreatePoolForObject(
    const std::string& objectKey, const DeltaPoolTemplate& targetObject, int initialPoolSize,
    int incrementSize) {
    if (std::shared_ptr<DeltaPool> existing = GetPoolForKey(objectKey))
        return existing;
    // Made before it is registered: a template that cannot be instantiated
    // leaves no pool behind.
    auto pool = std::make_shared<DeltaPool>(targetObject, initialPoolSize, incrementSize);
    Current().objectPools[objectKey] = pool;
    return pool;
}

std::shared_ptr<DeltaPool> DeltaPoolController::GetOrCreatePoolForResource(
    const std::string& resourcePath, int initialPoolSize, int incrementSize) {
    if (std::shared_ptr<DeltaPool> existing = GetPoolForKey(resourcePath))
        return existing;
    return GetOrCreatePoolForObject(resourcePath, DeltaPoolTemplate::FromResource(resourcePath),
                                    initialPoolSize, incrementSize);
}

const std::shared_ptr<DeltaPool>* DeltaPoolController::FindPool(const std::string& objectKey) {
    auto& pools = Current().objectPools;
    auto found = pools.find(objectKey);
    return found == pools.end() ? nullptr : &found->second;
}

std::shared_ptr<DeltaPool> DeltaPoolController::GetPoolForKey(const std::string& objectKey) {
    const std::shared_ptr<DeltaPool>* found = FindPool(objectKey);
    return found ? *found : nullptr;
}

bool DeltaPoolController::HasPoolForKey(const std::string& objectKey) {
    return FindPool(objectKey) != nullptr;
}

void DeltaPoolController::DespawnPooledObject(
    const std::string& objectKey, const engine::Ref<engine::GameObject>& spawnedObject) {
    // Held for the call: a pooled component's despawn handler may remove the pool.
    const std::shared_ptr<DeltaPool>* found = FindPool(objectKey);
    std::shared_ptr<DeltaPool> pool = found ? *found : nullptr;
    if (!pool)
        throw engine::Exception(
            "Unable to despawn gameObject: GameObject to despawn does not have a pool.");
    pool->Despawn(spawnedObject);
}

void DeltaPoolController::RemoveObjectPool(const std::string& objectKey) {
    auto& pools = Current().objectPools;
    auto found = pools.find(objectKey);
    if (found == pools.end())
        return;
    std::shared_ptr<DeltaPool> pool = std::move(found->second);
    pools.erase(found);
    pool->Clear();
}

void DeltaPoolController::DespawnAllPools() {
    // A copy: a pooled component's despawn handler may create or remove pools.
    std::vector<std::shared_ptr<DeltaPool>> pools;
    for (const auto& entry : Current().objectPools)
        pools.push_back(entry.second);
    for (const auto& pool : pools)
        pool->DespawnAll();
}

void DeltaPoolController::ClearAllPools() {
    std::map<std::string, std::shared_ptr<DeltaPool>> pools = std::move(Current().objectPools);
    Current().objectPools.clear();
    for (const auto& entry : pools)
        entry.second->Clear();
}

engine::Transform* DeltaPoolController::DespawnParent() {
    return Current().despawnParent.Get();
}

void DeltaPoolController::SetDespawnParent(engine::Transform* parent) {
    Current().despawnParent = parent;
}
