#pragma once

#include <memory>

class GameObjectPool;

// Implemented by components of objects from a scene-object pool: told when
// their object is handed out and when it is being returned.
class IPooledComponent {
public:
    virtual ~IPooledComponent() = default;

    // The pool the object came from, or null.
    virtual std::shared_ptr<GameObjectPool> Pool() const = 0;
    // The object was just handed out by `fromPool`.
    virtual void OnSpawned(const std::shared_ptr<GameObjectPool>& fromPool) = 0;
    // The object is being returned.
    virtual void OnDespawned() = 0;
};
