#pragma once

#include <memory>

class DeltaPool;

// Implemented by components of pooled objects (board items, their visuals,
// cards): told when their object is handed out by a delta pool and when it comes
// back.
class IDeltaPooledComponent {
public:
    virtual ~IDeltaPooledComponent() = default;

    // The object was just handed out by `fromPool`.
    virtual void OnSpawned(const std::shared_ptr<DeltaPool>& fromPool) = 0;
    // The object was just returned to its pool.
    virtual void OnDespawned() = 0;
    // The pool the object came from, or null; code that parents pooled objects
    // under others returns them to their own pools through it.
    virtual std::shared_ptr<DeltaPool> GetPool() const = 0;
};
