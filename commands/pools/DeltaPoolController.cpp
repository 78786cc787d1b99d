#include "commands/pools/DeltaPoolController.h"

#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"

namespace {

constexpr const char* NO_POOL_MESSAGE =
    "Unable to despawn gameObject: GameObject to despawn does not have a pool.";

// Never reset: a new registry's generation differs from every earlier one.
std::uint64_t lastGeneration = 0;

}  // namespace

DeltaPoolController::Registry& DeltaPoolController::Current() {
    static Registry registry;
    // One Application runs at a time, and the scope's token of a running one
    // is replaced only once it has expired: a live token of the registry's is
    // the running Application's, which spares the scope's token comparison on
    // every spawn and return.
    if (engine::Application::Current() && !registry.application.expired())
        return registry;
    if (!ApplicationScope::IsCurrent(registry.application)) {
        registry = Registry{};
        registry.application = ApplicationScope::Current();
        EndHolds(registry);
    }
    return registry;
}

void DeltaPoolController::EndHolds(Registry& registry) {
    registry.generation = ++lastGeneration;
}

std::uint64_t DeltaPoolController::RegistryGeneration() {
    return Current().generation;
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
        throw engine::Exception(NO_POOL_MESSAGE);
    pool->Despawn(spawnedObject);
}

void DeltaPoolController::DespawnPooledObject(
    DeltaPoolHandle& handle, const std::string& objectKey,
    const engine::Ref<engine::GameObject>& spawnedObject) {
    DeltaPool* found = handle.Find(objectKey);
    if (!found)
        throw engine::Exception(NO_POOL_MESSAGE);
    // Held for the call, as above.
    std::shared_ptr<DeltaPool> pool = found->shared_from_this();
    pool->Despawn(spawnedObject);
}

void DeltaPoolController::RemoveObjectPool(const std::string& objectKey) {
    auto& pools = Current().objectPools;
    auto found = pools.find(objectKey);
    if (found == pools.end())
        return;
    std::shared_ptr<DeltaPool> pool = std::move(found->second);
    pools.erase(found);
    EndHolds(Current());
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
    EndHolds(Current());
    for (const auto& entry : pools)
        entry.second->Clear();
}

engine::Transform* DeltaPoolController::DespawnParent() {
    return Current().despawnParent.Get();
}

void DeltaPoolController::SetDespawnParent(engine::Transform* parent) {
    Current().despawnParent = parent;
}
