#pragma once

#include <memory>

#include "commands/pools/DeltaPoolTemplate.h"
#include "commands/pools/IDeltaPooledComponent.h"
#include "commands/pools/PoolInstanceLedger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}  // namespace engine

// The idle copies of one template, handed out and taken back for reuse instead
// of being made and destroyed. Instances are made in batches (the initial size,
// then the increment, at least 1, whenever none is idle). Idle instances are
// inactive, named "[Pooled] " + the template's name, and lie under the
// registry's despawn parent (at the scene root when there is none). The pool
// never activates what it hands out: its pooled components or the caller do.
//
// The pool holds its instances weakly: one destroyed behind its back (with its
// scene) is skipped and forgotten when the pool comes across it.
//
// Held by std::shared_ptr (the registry, the pooled components): build it with
// std::make_shared.
class DeltaPool : public std::enable_shared_from_this<DeltaPool> {
public:
    // Identifies one hand-out of an instance; 0 while the instance is idle.
    using HandOutId = PoolInstanceLedger<IDeltaPooledComponent>::HandOutId;

    // Makes `poolSize` idle instances at once (ArgumentOutOfRangeException when
    // negative; the template's error when it is missing and poolSize > 0).
    DeltaPool(DeltaPoolTemplate targetObject, int poolSize, int incrementSize);
    DeltaPool(const DeltaPool&) = delete;
    DeltaPool& operator=(const DeltaPool&) = delete;

    // Hands out an idle instance, still inactive, parented under `parent` (null:
    // the scene root) keeping its world values (`worldPositionStays`) or its
    // local ones, and tells its pooled components.
    engine::GameObject* Spawn(engine::Transform* parent = nullptr, bool worldPositionStays = true);
    // Spawn, then the instance's component T (null when it has none).
    template <typename T>
    T* Spawn(engine::Transform* parent = nullptr, bool worldPositionStays = true);

    // Takes back an instance this pool handed out: deactivated, moved under the
    // despawn parent (keeping its world position), its pooled components told.
    // A missing or destroyed object is ignored (pass a handle: a raw pointer to
    // a destroyed object is no longer valid); one that is not handed out by
    // this pool (returned twice, or to the wrong pool) is ignored with a warning.
    void Despawn(const engine::Ref<engine::GameObject>& targetObject);
    // Despawn, but only while the instance is still in hand-out `handOut`: a
    // late return of an instance returned and handed out again meanwhile is
    // ignored with a warning.
    void Despawn(const engine::Ref<engine::GameObject>& targetObject, HandOutId handOut);
    // Takes back every instance still handed out, each once.
    void DespawnAll();
    // Destroys every idle instance; instances handed out are left alone.
    void Clear();

    bool ContainsSpawnedObejct(const engine::Ref<engine::GameObject>& obj) const;
    // The current hand-out of an instance, or 0 when it is not handed out.
    HandOutId HandOutOf(const engine::Ref<engine::GameObject>& obj) const;

    // Idle instances, destroyed ones included.
    int Size() const { return _ledger.IdleCount(); }
    // Instances handed out and not yet returned.
    int SpawnedCount() const { return _ledger.HandedOutCount(); }
    const DeltaPoolTemplate& Template() const { return _sourceObject; }

private:
    using Ledger = PoolInstanceLedger<IDeltaPooledComponent>;

    void AllocateGameObjects(int amountToAllocate);
    void Return(Ledger::Instance& instance);

    DeltaPoolTemplate _sourceObject;
    int _incrementSize;
    // The instances, the idle stack, the pooled components and the guard
    // against stray returns, shared with the scene-object pools.
    Ledger _ledger{"[DeltaPool]"};
};

template <typename T>
T* DeltaPool::Spawn(engine::Transform* parent, bool worldPositionStays) {
    engine::GameObject* instance = Spawn(parent, worldPositionStays);
    return instance ? instance->GetComponent<T>() : nullptr;
}
