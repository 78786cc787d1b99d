#include "commands/pools/RecycleObejectBackToDeltaPool.h"

#include <utility>

#include "commands/core/SerialCommand.h"
#include "commands/core/SimpleCommand.h"
#include "commands/queue/WaitCommand.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Exceptions.h"

using KeloDesignPatterns::Command::CommandList;
using KeloDesignPatterns::Command::SerialCommand;
using KeloDesignPatterns::Command::WaitCommand;

RecycleObejectBackToDeltaPool::RecycleObejectBackToDeltaPool(std::shared_ptr<DeltaPool> inPool,
                                                             engine::GameObject* inObject,
                                                             float inTimeToRecycle)
    : _pool(std::move(inPool)), _pooledObject(inObject), _durationUntilRecycle(inTimeToRecycle) {
    if (!_pool)
        throw engine::ArgumentNullException("inPool");
}

void RecycleObejectBackToDeltaPool::Execute() {
    OnComplete();
    std::shared_ptr<DeltaPool> pool = _pool;
    engine::Ref<engine::GameObject> object = _pooledObject;
    const DeltaPool::HandOutId handOut = pool->HandOutOf(object);
    auto recycle = engine::MakePooled<SerialCommand>(CommandList{
        engine::MakePooled<WaitCommand>(_durationUntilRecycle),
        engine::MakePooled<::SimpleCommand>(
            [pool, object, handOut] { pool->Despawn(object, handOut); }),
    });
    // Kept alive by its wait until it has run.
    recycle->Execute();
}
