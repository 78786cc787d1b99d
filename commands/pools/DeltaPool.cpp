#include "commands/pools/DeltaPool.h"

#include <string>
#include <utility>

#include "commands/pools/DeltaPoolController.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

constexpr const char* POOLED_PREFIX = "[Pooled] ";

void WarnIgnored(const engine::GameObject* object, const char* why) {
    engine::Log::Warning("[DeltaPool] Ignored the return of '" + object->Name() + "': " + why);
}

}  // namespace

DeltaPool::DeltaPool(DeltaPoolTemplate targetObject, int poolSize, int incrementSize)
    : _sourceObject(std::move(targetObject)), _incrementSize(incrementSize) {
    if (poolSize < 0)
        throw engine::ArgumentOutOfRangeException("poolSize");
    _pooledObjects.reserve(static_cast<std::size_t>(poolSize));
    AllocateGameObjects(poolSize);
}

void DeltaPool::AllocateGameObjects(int amountToAllocate) {
    for (int i = 0; i < amountToAllocate; ++i) {
        engine::GameObject* copy = _sourceObject.Instantiate(DeltaPoolController::DespawnParent());
        copy->SetName(POOLED_PREFIX + _sourceObject.Name());
        copy->SetActive(false);
        _pooledObjects.emplace_back(copy);
        _pooledComponentsCache[copy->GetInstanceID()].object = copy;
    }
}

engine::GameObject* DeltaPool::PopIdle() {
    while (!_pooledObjects.empty()) {
        engine::Ref<engine::GameObject> top = _pooledObjects.back();
        _pooledObjects.pop_back();
        if (engine::GameObject* live = top.Get())
            return live;
        // Destroyed behind the pool's back: forget it.
        for (auto it = _pooledComponentsCache.begin(); it != _pooledComponentsCache.end(); ++it) {
            if (it->second.object == top) {
                _pooledComponentsCache.erase(it);
                break;
            }
        }
    }
    return nullptr;
}

engine::GameObject* DeltaPool::Spawn(engine::Transform* parent, bool worldPositionStays) {
    engine::GameObject* instance = PopIdle();
    if (!instance) {
        AllocateGameObjects(_incrementSize < 2 ? 1 : _incrementSize);
        instance = PopIdle();
    }
    if (!instance)
        throw engine::InvalidOperationException("The pool's template made no lasting instance.");
    instance->GetTransform()->SetParent(parent, worldPositionStays);
    Instance& record = _pooledComponentsCache[instance->GetInstanceID()];
    record.object = instance;
    record.handOut = ++_lastHandOut;
    std::shared_ptr<DeltaPool> self = shared_from_this();
    for (const PooledComponent& entry : PooledComponentsOf(record)) {
        if (entry.component)
            engine::Guarded("OnSpawned", [&] { entry.pooled->OnSpawned(self); });
    }
    return instance;
}

void DeltaPool::Despawn(const engine::Ref<engine::GameObject>& targetObject) {
    engine::GameObject* object = targetObject.Get();
    if (!object)
        return;
    Instance* record = Find(object);
    if (!record || record->handOut == 0) {
        WarnIgnored(object, "it is not handed out by this pool.");
        return;
    }
    Return(*record);
}

void DeltaPool::Despawn(const engine::Ref<engine::GameObject>& targetObject, HandOutId handOut) {
    engine::GameObject* object = targetObject.Get();
    if (!object)
        return;
    Instance* record = Find(object);
    if (record && record->handOut != 0 && record->handOut != handOut) {
        WarnIgnored(object, "it was returned and handed out again since.");
        return;
    }
    Despawn(targetObject);
}

void DeltaPool::Return(Instance& instance) {
    engine::GameObject* object = instance.object.Get();
    // Marked first, so a pooled component that returns it again is ignored.
    instance.handOut = 0;
    object->SetActive(false);
    object->GetTransform()->SetParent(DeltaPoolController::DespawnParent(), true);
    for (const PooledComponent& entry : PooledComponentsOf(instance)) {
        if (entry.component)
            engine::Guarded("OnDespawned", [&] { entry.pooled->OnDespawned(); });
    }
    _pooledObjects.push_back(instance.object);
}

void DeltaPool::DespawnAll() {
    _scratch.clear();
    for (const auto& [id, instance] : _pooledComponentsCache) {
        if (instance.handOut != 0)
            _scratch.push_back(id);
    }
    for (int id : _scratch) {
        auto found = _pooledComponentsCache.find(id);
        if (found == _pooledComponentsCache.end() || found->second.handOut == 0)
            continue;
        if (found->second.object) {
            Return(found->second);
        } else {
            // Destroyed while handed out: nothing to take back.
            _pooledComponentsCache.erase(found);
        }
    }
}

void DeltaPool::Clear() {
    while (!_pooledObjects.empty()) {
        engine::Ref<engine::GameObject> idle = _pooledObjects.back();
        _pooledObjects.pop_back();
        for (auto it = _pooledComponentsCache.begin(); it != _pooledComponentsCache.end(); ++it) {
            if (it->second.object == idle) {
                _pooledComponentsCache.erase(it);
                break;
            }
        }
        if (engine::GameObject* live = idle.Get())
            engine::Object::Destroy(live);
    }
}

int DeltaPool::SpawnedCount() const {
    int count = 0;
    for (const auto& entry : _pooledComponentsCache) {
        if (entry.second.handOut != 0 && entry.second.object)
            ++count;
    }
    return count;
}

bool DeltaPool::ContainsSpawnedObejct(const engine::Ref<engine::GameObject>& obj) const {
    return HandOutOf(obj) != 0;
}

DeltaPool::HandOutId DeltaPool::HandOutOf(const engine::Ref<engine::GameObject>& obj) const {
    const Instance* record = Find(obj.Get());
    return record ? record->handOut : 0;
}

DeltaPool::Instance* DeltaPool::Find(const engine::GameObject* obj) {
    if (!obj)
        return nullptr;
    auto found = _pooledComponentsCache.find(obj->GetInstanceID());
    if (found == _pooledComponentsCache.end() || found->second.object.Raw() != obj)
        return nullptr;
    return &found->second;
}

const DeltaPool::Instance* DeltaPool::Find(const engine::GameObject* obj) const {
    return const_cast<DeltaPool*>(this)->Find(obj);
}

const std::vector<DeltaPool::PooledComponent>& DeltaPool::PooledComponentsOf(Instance& instance) {
    if (instance.componentsCached)
        return instance.components;
    instance.componentsCached = true;
    std::vector<IDeltaPooledComponent*> found;
    // The instance first, then its descendants, inactive ones included.
    instance.object->GetComponentsInChildren<IDeltaPooledComponent>(found, true);
    for (IDeltaPooledComponent* pooled : found) {
        if (auto* component = dynamic_cast<engine::Component*>(pooled))
            instance.components.push_back({component, pooled});
    }
    return instance.components;
}
