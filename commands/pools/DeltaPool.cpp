/*
 * Hands out instances of a template and takes them back for reuse. Spawning pops an idle instance
 * from the ledger, allocating a batch when there is none, then parents it, records the hand-out
 * and notifies its pooled components. Both Despawn overloads and DespawnAll go through the ledger
 * to Return, which puts the instance away and makes it idle again. The ledger does the
 * bookkeeping, while this code changes the objects and calls their components.
 */
#include "commands/pools/DeltaPool.h"

#include <string>
#include <utility>

#include "commands/pools/DeltaPoolController.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Guard.h"
#include "engine/core/Transform.h"

namespace {

constexpr const char* POOLED_PREFIX = "[Pooled] ";

}  // namespace

DeltaPool::DeltaPool(DeltaPoolTemplate targetObject, int poolSize, int incrementSize)
    : _sourceObject(std::move(targetObject)), _incrementSize(incrementSize) {
    // Checked before the cast below, which would turn a negative size into a huge std::size_t.
    if (poolSize < 0)
        throw engine::ArgumentOutOfRangeException("poolSize");
    _ledger.Reserve(static_cast<std::size_t>(poolSize));
    AllocateGameObjects(poolSize);
}

void DeltaPool::AllocateGameObjects(int amountToAllocate) {
    for (int i = 0; i < amountToAllocate; ++i) {
        engine::GameObject* copy = _sourceObject.Instantiate(DeltaPoolController::DespawnParent());
        copy->SetName(POOLED_PREFIX + _sourceObject.Name());
        copy->SetActive(false);
        _ledger.AddIdle(copy);
    }
}

engine::GameObject* DeltaPool::Spawn(engine::Transform* parent, bool worldPositionStays) {
    engine::GameObject* instance = _ledger.PopIdle();
    if (!instance) {
        // An increment of 0 or less still makes one instance, so the spawn can go on; an increment
        // of 5 makes five, of which this spawn takes one.
        AllocateGameObjects(_incrementSize < 2 ? 1 : _incrementSize);
        instance = _ledger.PopIdle();
    }
    if (!instance)
        throw engine::InvalidOperationException("The pool's template made no lasting instance.");
    instance->GetTransform()->SetParent(parent, worldPositionStays);
    Ledger::Instance& record = _ledger.BeginHandOut(instance);
    // Components receive the pool as a shared pointer, which also keeps it alive while the
    // callbacks run.
    std::shared_ptr<DeltaPool> self = shared_from_this();
    for (const Ledger::PooledComponent& entry : _ledger.ComponentsOf(record)) {
        if (entry.component)
            engine::Guarded("OnSpawned", [&] { entry.pooled->OnSpawned(self); });
    }
    return instance;
}

void DeltaPool::Despawn(const engine::Ref<engine::GameObject>& targetObject) {
    engine::GameObject* object = targetObject.Get();
    if (!object)
        return;
    if (Ledger::Instance* record = _ledger.AcceptReturn(object))
        Return(*record);
}

void DeltaPool::Despawn(const engine::Ref<engine::GameObject>& targetObject, HandOutId handOut) {
    engine::GameObject* object = targetObject.Get();
    if (!object)
        return;
    if (Ledger::Instance* record = _ledger.AcceptReturn(object, handOut))
        Return(*record);
}

void DeltaPool::Return(Ledger::Instance& instance) {
    engine::GameObject* object = instance.object.Get();
    // Marked first, so a pooled component that returns it again is ignored.
    _ledger.MarkReturned(instance);
    // Deactivated and moved before the handlers run, so OnDespawned finds its object already
    // inactive and under the despawn parent.
    object->SetActive(false);
    object->GetTransform()->SetParent(DeltaPoolController::DespawnParent(), true);
    for (const Ledger::PooledComponent& entry : _ledger.ComponentsOf(instance)) {
        if (entry.component)
            engine::Guarded("OnDespawned", [&] { entry.pooled->OnDespawned(); });
    }
    // Becomes idle only after the handlers have finished, so a Spawn made from one of them does
    // not take this instance.
    _ledger.PushIdle(instance);
}

void DeltaPool::DespawnAll() {
    _ledger.ReturnAll([this](Ledger::Instance& instance) { Return(instance); });
}

void DeltaPool::Clear() {
    _ledger.DrainIdle([](engine::GameObject* idle) { engine::Object::Destroy(idle); });
}

bool DeltaPool::ContainsSpawnedObejct(const engine::Ref<engine::GameObject>& obj) const {
    return HandOutOf(obj) != 0;
}

DeltaPool::HandOutId DeltaPool::HandOutOf(const engine::Ref<engine::GameObject>& obj) const {
    return _ledger.HandOutOf(obj.Get());
}
