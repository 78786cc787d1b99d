#pragma once

#include <cstdint>
#include <string>

class DeltaPool;

// One key's pool of the DeltaPoolController registry, looked up once and kept.
// A spawn or a return by key would otherwise search the registry's map of
// strings every time; the handle answers from what it holds while the key is
// the same and no pool has left the registry since (a removal, a clearing or a
// new Application's registry each end every handle's hold). Only found pools
// are held: a key without a pool is searched again on every request.
//
// The pool pointer is valid while the handle holds it: the registry still owns
// the pool then.
class DeltaPoolHandle {
public:
    // The pool registered under `key`, or null.
    DeltaPool* Find(const std::string& key);
    // DeltaPoolController::GetOrCreatePoolForResource through the handle.
    DeltaPool* GetOrCreateForResource(const std::string& resourcePath, int initialPoolSize,
                                      int incrementSize);
    // Forgets the pool held.
    void Reset();

private:
    bool Holds(const std::string& key) const;
    void Hold(const std::string& key, DeltaPool* pool);

    std::string _key;
    DeltaPool* _pool = nullptr;
    std::uint64_t _generation = 0;
};
