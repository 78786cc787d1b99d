/*
 * Runs the cycle of pooled instances between an idle stack and their users. Spawn pops an idle
 * instance, or makes a batch first, places it, records the hand-out and then tells its components;
 * both Despawn overloads and DespawnAll end in Return, which undoes this in the reverse spirit.
 * The ledger holds the state of each instance and decides whether a return is accepted. Spawn and
 * Return call shared_from_this, so the pool must already be owned by a shared_ptr.
 */
#include "commands/pools/GameObjectPool.h"

#include <utility>

#include "commands/pools/PoolController.h"
#include "commands/pools/PooledObject.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Guard.h"
#include "engine/core/Transform.h"

namespace {

constexpr const char* POOLED_PREFIX = "[Pooled] ";

}  // namespace

GameObjectPool::GameObjectPool(DeltaPoolTemplate targetObject, int poolSize, int incrementSize)
    : _sourceObject(std::move(targetObject)), _incrementSize(incrementSize) {
    if (poolSize < 0)
        throw engine::ArgumentOutOfRangeException("poolSize");
    _ledger.Reserve(static_cast<std::size_t>(poolSize));
    AllocateGameObjects(poolSize, nullptr);
}

void GameObjectPool::AllocateGameObjects(int amountToAllocate, engine::Transform* parent) {
    // The constructor passes null, so the initial batch goes under the despawn parent.
    engine::Transform* under = parent ? parent : PoolController::DespawnParent();
    for (int i = 0; i < amountToAllocate; ++i) {
        engine::GameObject* copy = _sourceObject.Instantiate(under);
        if (!copy->GetComponent<PooledObject>())
            copy->AddComponent<PooledObject>();
        copy->SetName(POOLED_PREFIX + _sourceObject.Name());
        copy->SetActive(false);
        _ledger.AddIdle(copy);
    }
}

PooledObject* GameObjectPool::Spawn(engine::Transform* parent, const engine::Vector3& worldPosition,
                                    const engine::Quaternion& worldRotation) {
    engine::GameObject* instance = _ledger.PopIdle();
    if (!instance) {
        // An increment of 0 or below still makes one instance, so the second pop has something to
        // find.
        AllocateGameObjects(_incrementSize < 2 ? 1 : _incrementSize, parent);
        instance = _ledger.PopIdle();
    }
    if (!instance)
        throw engine::InvalidOperationException("The pool's template made no lasting instance.");
    engine::Transform* transform = instance->GetTransform();
    transform->SetPosition(worldPosition);
    transform->SetRotation(worldRotation);
    // The world pose is set first and the move keeps it, so the result does not depend on the new
    // parent's own transform.
    if (transform->Parent() != parent)
        transform->SetParent(parent, true);
    // Recorded before the components are told, so a component that returns the object from within
    // OnSpawned is accepted.
    Ledger::Instance& record = _ledger.BeginHandOut(instance);
    std::shared_ptr<GameObjectPool> self = shared_from_this();
    for (const Ledger::PooledComponent& entry : _ledger.ComponentsOf(record)) {
        // The component list is cached from the first use, so an entry may since have been
        // destroyed.
        if (entry.component)
            engine::Guarded("OnSpawned", [&] { entry.pooled->OnSpawned(self); });
    }
    return instance->GetComponent<PooledObject>();
}

void GameObjectPool::Despawn(PooledObject* targetObject) {
    if (!targetObject || !targetObject->IsAlive())
        return;
    Despawn(engine::Ref<engine::GameObject>(targetObject->GetGameObject()));
}

void GameObjectPool::Despawn(const engine::Ref<engine::GameObject>& targetObject) {
    engine::GameObject* object = targetObject.Get();
    if (!object)
        return;
    if (Ledger::Instance* record = _ledger.AcceptReturn(object))
        Return(*record);
}

void GameObjectPool::Return(Ledger::Instance& instance) {
    // Kept alive: a pooled component may drop the last other reference.
    std::shared_ptr<GameObjectPool> self = shared_from_this();
    engine::GameObject* object = instance.object.Get();
    _ledger.MarkReturned(instance);
    if (object->IsDestroyRequested()) {
        // Going with its scene: nothing to move or tell, the stack keeps the
        // dead entry until it is popped.
        _ledger.PushIdle(instance);
        return;
    }
    for (const Ledger::PooledComponent& entry : _ledger.ComponentsOf(instance)) {
        if (entry.component)
            engine::Guarded("OnDespawned", [&] { entry.pooled->OnDespawned(); });
    }
    object->SetActive(false);
    object->GetTransform()->SetParent(PoolController::DespawnParent(), true);
    // Pushed last: a component that spawns from this pool during OnDespawned cannot be given the
    // instance still being returned.
    _ledger.PushIdle(instance);
}

void GameObjectPool::DespawnAll() {
    _ledger.ReturnAll([this](Ledger::Instance& instance) { Return(instance); });
}

void GameObjectPool::DestroyAll() {
    _ledger.DrainIdle([](engine::GameObject* idle) { engine::Object::Destroy(idle); });
}

bool GameObjectPool::IsSpawned(const engine::Ref<engine::GameObject>& object) const {
    // Hand-out ids start at 1, so 0 covers idle, unknown and null objects alike.
    return _ledger.HandOutOf(object.Get()) != 0;
}
