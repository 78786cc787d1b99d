/*
 * Answers repeated pool lookups from one remembered pool, and asks the registry again only when
 * the pointer is null, the key differs or the registry's generation has moved on.
 */
#include "commands/pools/DeltaPoolHandle.h"

#include <memory>

#include "commands/pools/DeltaPoolController.h"

bool DeltaPoolHandle::Holds(const std::string& key) const {
    return _pool && _generation == DeltaPoolController::RegistryGeneration() && _key == key;
}

void DeltaPoolHandle::Hold(const std::string& key, DeltaPool* pool) {
    _pool = pool;
    // Key and generation may stay stale here, because Holds tests the pointer first.
    if (!pool)
        return;
    _key = key;
    _generation = DeltaPoolController::RegistryGeneration();
}

DeltaPool* DeltaPoolHandle::Find(const std::string& key) {
    if (Holds(key))
        return _pool;
    Hold(key, DeltaPoolController::GetPoolForKey(key).get());
    return _pool;
}

DeltaPool* DeltaPoolHandle::GetOrCreateForResource(const std::string& resourcePath,
                                                   int initialPoolSize, int incrementSize) {
    // On a hit the two sizes are ignored; they matter only to the registry call below.
    if (Holds(resourcePath))
        return _pool;
    Hold(resourcePath, DeltaPoolController::GetOrCreatePoolForResource(
                           resourcePath, initialPoolSize, incrementSize)
                           .get());
    return _pool;
}

void DeltaPoolHandle::Reset() {
    _pool = nullptr;
}
