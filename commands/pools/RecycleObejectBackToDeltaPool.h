#pragma once

#include <memory>

#include "commands/core/Command.h"
#include "commands/pools/DeltaPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Completes inside Execute, then returns an object to its pool after a number of
// seconds of scaled time. Cancelling it does not stop the pending return.
//
// The return acts only on the hand-out that was current at Execute: if the
// object went back to the pool and was handed out again meanwhile, the late
// return is ignored (with a warning) instead of taking it from its new user.
class RecycleObejectBackToDeltaPool : public KeloDesignPatterns::Command::Command {
public:
    // ArgumentNullException when no pool is given.
    RecycleObejectBackToDeltaPool(std::shared_ptr<DeltaPool> inPool, engine::GameObject* inObject,
                                  float inTimeToRecycle);

    void Execute() override;

private:
    std::shared_ptr<DeltaPool> _pool;
    engine::Ref<engine::GameObject> _pooledObject;
    float _durationUntilRecycle;
};
