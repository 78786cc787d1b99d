#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/pools/GameObjectPool.h"
#include "commands/pools/PoolController.h"
#include "commands/pools/PooledObject.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// A list of rows (the component T of pooled instances of one template) under a
// root, grown and shrunk through the template's pool in the group "default".
template <typename T>
class PooledPrefabCollection {
public:
    using Initialiser = std::function<void(int position, T& row)>;

    // The pool of `prefabPath` (10 instances, growing by 1).
    PooledPrefabCollection(engine::Transform* root, const std::string& prefabPath)
        : _root(root),
          _prefabPool(PoolController::GetOrCreatePoolForResource(
              prefabPath, 10, 1, PoolController::DEFAULT_POOL_GROUP_NAME)) {}

    // The rows in order (each reads as missing once destroyed).
    const std::vector<engine::Ref<T>>& Instances() const { return _instances; }
    int NumInstances() const { return static_cast<int>(_instances.size()); }
    // IndexOutOfRangeException outside the rows; NullReferenceException for a
    // row destroyed behind the collection's back.
    T& operator[](int key) const {
        if (key < 0 || key >= NumInstances())
            throw engine::IndexOutOfRangeException();
        return *_instances[static_cast<std::size_t>(key)];
    }

    // Keeps the first `numInstances` rows (adding rows when there are fewer),
    // calls `initialise` on each in order, then returns the surplus rows to the
    // pool from the last down.
    void SetInstances(int numInstances, const Initialiser& initialise = {}) {
        for (int position = 0; position < numInstances; ++position) {
            T* row = position < NumInstances()
                         ? _instances[static_cast<std::size_t>(position)].Get()
                         : AddInstance();
            if (initialise && row)
                initialise(position, *row);
        }
        for (int position = NumInstances() - 1; position >= numInstances && position >= 0;
             --position) {
            T* row = _instances[static_cast<std::size_t>(position)].Get();
            _instances.erase(_instances.begin() + position);
            if (row)
                _prefabPool->Despawn(engine::Ref<engine::GameObject>(row->GetGameObject()));
        }
    }

    // Spawns a row under the root at its world position and rotation, with local
    // scale one, active, appended. Null (the instance goes straight back, nothing
    // is appended) when the template has no component T.
    T* AddInstance() {
        engine::Transform* root = _root.Get();
        const engine::Vector3 position = root ? root->Position() : engine::Vector3::Zero();
        const engine::Quaternion rotation =
            root ? root->Rotation() : engine::Quaternion::Identity();
        PooledObject* instance = _prefabPool->Spawn(root, position, rotation);
        T* row = instance->GetGameObject()->template GetComponent<T>();
        if (!row) {
            _prefabPool->Despawn(instance);
            return nullptr;
        }
        row->GetTransform()->SetLocalScale(engine::Vector3::One());
        row->GetGameObject()->SetActive(true);
        _instances.push_back(row);
        return row;
    }

    const std::shared_ptr<GameObjectPool>& PrefabPool() const { return _prefabPool; }

private:
    engine::Ref<engine::Transform> _root;
    std::shared_ptr<GameObjectPool> _prefabPool;
    std::vector<engine::Ref<T>> _instances;
};
