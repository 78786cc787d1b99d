#include "commands/pools/RecycleObejectBackToDeltaPool.h"

#include <utility>

#include "commands/queue/WaitCommand.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Exceptions.h"

using KeloDesignPatterns::Command::WaitCommand;

RecycleObejectBackToDeltaPool::RecycleObejectBackToDeltaPool(std::shared_ptr<DeltaPool> inPool,
                                                             engine::GameObject* inObject,
                                                             float inTimeToRecycle)
    : _pool(std::move(inPool)), _pooledObject(inObject), _durationUntilRecycle(inTimeToRecycle) {
    if (!_pool)
        throw engine::ArgumentNullException("inPool");
}

namespace {

// The return one Execute promised: held by the wait's completion entry until
// the wait ends, so it costs one recycled block and no std::function.
struct PendingReturn {
    std::shared_ptr<DeltaPool> pool;
    engine::Ref<engine::GameObject> object;
    DeltaPool::HandOutId handOut;

    static void Run(void* pending, KeloDesignPatterns::Command::Command&) {
        auto* self = static_cast<PendingReturn*>(pending);
        self->pool->Despawn(self->object, self->handOut);
    }
};

}  // namespace

void RecycleObejectBackToDeltaPool::Execute() {
    OnComplete();
    const DeltaPool::HandOutId handOut = _pool->HandOutOf(_pooledObject);
    auto pending = engine::MakePooled<PendingReturn>(PendingReturn{_pool, _pooledObject, handOut});
    auto wait = engine::MakePooled<WaitCommand>(_durationUntilRecycle);
    // The return runs when the wait completes (a wait whose host goes completes
    // too); nobody else holds the wait, so it is never cancelled.
    PendingReturn* receiver = pending.get();
    wait->CompleteEvent().AddDirect(
        KeloDesignPatterns::Command::HandlerId::Of<&PendingReturn::Run>(receiver), receiver,
        &PendingReturn::Run, nullptr, std::move(pending));
    // Kept alive by its routine until it has run.
    wait->Execute();
}
