#pragma once

#include <memory>

#include "commands/pools/DeltaPoolTemplate.h"
#include "commands/pools/IPooledComponent.h"
#include "commands/pools/PoolInstanceLedger.h"
#include "commands/pools/PooledObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}  // namespace engine

// The reusable copies of one template, for the pool groups of PoolController.
// Every instance carries a PooledObject. Instances are made in batches (the
// initial size, then the increment, at least 1, whenever none is idle); idle
// ones are inactive, named "[Pooled] " + the template's name and lie under the
// controller's despawn parent (at the scene root when there is none). The pool
// never activates what it hands out.
//
// The template is a maker of fresh trees (see DeltaPoolTemplate: the engine
// builds objects from templates rather than copying live ones). The pool holds
// its instances weakly and never destroys one that is handed out.
//
// Held by std::shared_ptr (the controller, the instances' PooledObjects): build
// it with std::make_shared.
class GameObjectPool : public std::enable_shared_from_this<GameObjectPool> {
public:
    // Makes `poolSize` idle instances at once (ArgumentOutOfRangeException when
    // negative; the template's error when it is missing and poolSize > 0).
    GameObjectPool(DeltaPoolTemplate targetObject, int poolSize, int incrementSize);
    GameObjectPool(const GameObjectPool&) = delete;
    GameObjectPool& operator=(const GameObjectPool&) = delete;

    // Hands out an idle instance, still inactive, at the given world position and
    // rotation under `parent` (null: the scene root), and tells its pooled
    // components.
    PooledObject* Spawn(engine::Transform* parent = nullptr,
                        const engine::Vector3& worldPosition = engine::Vector3::Zero(),
                        const engine::Quaternion& worldRotation = engine::Quaternion::Identity());
    // Spawn, then the instance's component T (null when it has none).
    template <typename T>
    T* Spawn(engine::Transform* parent = nullptr,
             const engine::Vector3& worldPosition = engine::Vector3::Zero(),
             const engine::Quaternion& worldRotation = engine::Quaternion::Identity());

    // Takes back an instance this pool handed out: its pooled components told,
    // deactivated, moved under the despawn parent keeping its world position. A
    // missing object is ignored; one this pool has not handed out (returned
    // twice, or to the wrong pool) is ignored with a warning. An instance being
    // destroyed is only taken off the handed-out list; its dead entry is
    // dropped when popped.
    void Despawn(PooledObject* targetObject);
    void Despawn(const engine::Ref<engine::GameObject>& targetObject);
    // Takes back every instance still handed out, each once.
    void DespawnAll();
    // Destroys every idle instance; instances handed out are left alone.
    void DestroyAll();

    // Idle instances, destroyed ones included.
    int Size() const { return _ledger.IdleCount(); }
    // Instances handed out and not yet returned.
    int SpawnedCount() const { return _ledger.HandedOutCount(); }
    bool IsSpawned(const engine::Ref<engine::GameObject>& object) const;
    const DeltaPoolTemplate& Template() const { return _sourceObject; }

private:
    using Ledger = PoolInstanceLedger<IPooledComponent>;

    void AllocateGameObjects(int amountToAllocate, engine::Transform* parent);
    void Return(Ledger::Instance& instance);

    DeltaPoolTemplate _sourceObject;
    int _incrementSize;
    Ledger _ledger{"[GameObjectPool]"};
};

template <typename T>
T* GameObjectPool::Spawn(engine::Transform* parent, const engine::Vector3& worldPosition,
                         const engine::Quaternion& worldRotation) {
    PooledObject* instance = Spawn(parent, worldPosition, worldRotation);
    return instance ? instance->GetGameObject()->GetComponent<T>() : nullptr;
}
