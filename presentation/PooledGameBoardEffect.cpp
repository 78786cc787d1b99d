#include "presentation/PooledGameBoardEffect.h"

#include <cmath>
#include <deque>
#include <utility>

#include "board/model/BoardLayerController.h"
#include "board/model/GameBoard.h"
#include "commands/core/ParallelCommand.h"
#include "commands/pools/DeltaPool.h"
#include "commands/pools/DeltaPoolController.h"
#include "engine/assets/Resources.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "foundation/routines/CoroutineRunner.h"

PooledGameBoardEffect::PooledGameBoardEffect(GameBoard* inGameBoard, std::string_view inPrefabPath,
                                             int inPoolSize)
    : _gameBoard(inGameBoard), _poolKey(&KeyFor(inPrefabPath)), _poolSize(inPoolSize) {}

PooledGameBoardEffect::PoolKeyEntry& PooledGameBoardEffect::KeyFor(std::string_view effectName) {
    // A handful of effect names; a deque keeps every entry where it was made.
    thread_local std::deque<PoolKeyEntry> keys;
    const std::size_t folder = std::char_traits<char>::length(PREFAB_PATH_FOLDER);
    for (PoolKeyEntry& entry : keys) {
        if (std::string_view(entry.key).substr(folder) == effectName)
            return entry;
    }
    PoolKeyEntry& entry = keys.emplace_back();
    entry.key.reserve(folder + effectName.size());
    entry.key.append(PREFAB_PATH_FOLDER).append(effectName);
    return entry;
}

engine::GameObject* PooledGameBoardEffect::PooledObject() {
    if (engine::GameObject* existing = _pooledObject_.Get())
        return existing;
    GameBoard* board = _gameBoard.Get();
    if (!board)
        return nullptr;
    engine::Transform* layer =
        board->LayerController().GetLayerTransform(BoardLayerController::ItemLayer::Effects);
    DeltaPool* pool = _poolKey->pool.GetOrCreateForResource(PoolKey(), _poolSize, 1);
    _pool = pool->shared_from_this();
    engine::GameObject* object = pool->Spawn(layer, true);
    object->GetTransform()->SetLocalScale(engine::Vector3::One());
    object->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    _pooledObject_.Reset(object);
    return object;
}

engine::GameObject* PooledGameBoardEffect::TakeForPlacing() {
    if (!_gameBoard.Get() || !engine::Resources::HasTemplate(PoolKey()))
        return nullptr;
    engine::GameObject* object = PooledObject();
    if (object)
        object->GetTransform()->SetLocalScale(engine::Vector3::One());
    return object;
}

engine::GameObject* PooledGameBoardEffect::PlaceAt(const engine::Vector3& worldPosition) {
    engine::GameObject* object = TakeForPlacing();
    if (object) {
        engine::Transform* transform = object->GetTransform();
        transform->SetPosition({worldPosition.x, worldPosition.y, transform->Position().z});
    }
    return object;
}

engine::GameObject* PooledGameBoardEffect::PlaceExactlyAt(const engine::Vector3& worldPosition) {
    engine::GameObject* object = TakeForPlacing();
    if (object)
        object->GetTransform()->SetPosition(worldPosition);
    return object;
}

// The step that marks the use as begun and, for a placed object not yet
// shown, shows it, then completes and sends the object home `recycleDelay`
// later: the work of an activation action and a recycle command side by side,
// in that order, in one command. The return is one routine, not a wait and an
// action, and acts only on the hand-out current when the step ran (a late
// return leaves the object's next user alone). Cancelled, the step forgets its
// work, as an action's command does.
class PooledGameBoardEffect::PlayStep final : public KeloDesignPatterns::Command::Command {
public:
    PlayStep(std::shared_ptr<Use> use, std::shared_ptr<DeltaPool> pool, float recycleDelay,
             bool activates)
        : _use(std::move(use)),
          _pool(std::move(pool)),
          _recycleDelay(recycleDelay),
          _activates(activates) {}

    void Execute() override {
        std::shared_ptr<Use> use = _use;
        if (use) {
            use->started = true;
            engine::GameObject* shown = use->effect.Get();
            if (_activates && shown)
                shown->SetActive(true);
        }
        // Completing may release this command: what the return needs is held here.
        std::shared_ptr<DeltaPool> pool = _pool;
        const float delay = _recycleDelay;
        OnComplete();
        if (use && pool)
            ReturnLater(std::move(pool), use->effect, delay);
    }

    void Cancel() override {
        _use.reset();
        Command::Cancel();
    }

private:
    static void ReturnLater(std::shared_ptr<DeltaPool> pool, engine::Ref<engine::GameObject> object,
                            float delay);

    std::shared_ptr<Use> _use;
    std::shared_ptr<DeltaPool> _pool;
    float _recycleDelay;
    bool _activates;
};

namespace {

void ReturnNow(DeltaPool& pool, const engine::Ref<engine::GameObject>& object,
               DeltaPool::HandOutId handOut) {
    engine::Guarded("PooledGameBoardEffect return", [&] { pool.Despawn(object, handOut); });
}

// Out of line and not inline: a coroutine's parts must share one section.
engine::Routine ReturnRoutine(std::shared_ptr<DeltaPool> pool,
                              engine::Ref<engine::GameObject> object, DeltaPool::HandOutId handOut,
                              float delay) {
    co_await engine::WaitForSeconds{delay};
    ReturnNow(*pool, object, handOut);
}

}  // namespace

void PooledGameBoardEffect::PlayStep::ReturnLater(std::shared_ptr<DeltaPool> pool,
                                                  engine::Ref<engine::GameObject> object,
                                                  float delay) {
    const DeltaPool::HandOutId handOut = pool->HandOutOf(object);
    KeloUtilities::CoroutineRunner* runner = KeloUtilities::CoroutineRunner::Instance();
    engine::GameObject* host = runner ? runner->GetGameObject() : nullptr;
    // No time, or nothing to time it with: home at once, as after a wait that
    // is over at once.
    if (delay == 0.0f || std::isnan(delay) || !host || !host->ActiveInHierarchy()) {
        ReturnNow(*pool, object, handOut);
        return;
    }
    runner->StartRoutine(ReturnRoutine(std::move(pool), std::move(object), handOut, delay));
}

void PooledGameBoardEffect::Use::ReturnUnlessStarted() {
    if (started)
        return;
    started = true;
    if (std::shared_ptr<DeltaPool> home = pool.lock(); home && effect.Get())
        home->Despawn(effect);
}

KeloDesignPatterns::Command::CommandPtr PooledGameBoardEffect::MakeStep(
    KeloDesignPatterns::Command::Command& owner, float recycleDelay, bool activates) {
    if (!_pooledObject_.Get() || !_pool)
        return nullptr;
    return engine::MakePooled<PlayStep>(ReturnUnlessStarted(owner), _pool, recycleDelay, activates);
}

KeloDesignPatterns::Command::CommandPtr PooledGameBoardEffect::MakePlayStep(
    KeloDesignPatterns::Command::Command& owner, float recycleDelay) {
    return MakeStep(owner, recycleDelay, true);
}

void PooledGameBoardEffect::AddPlaySteps(KeloDesignPatterns::Command::Command& owner,
                                         KeloDesignPatterns::Command::ParallelCommand& steps,
                                         float recycleDelay) {
    if (KeloDesignPatterns::Command::CommandPtr step = MakeStep(owner, recycleDelay, true))
        steps.AddCommand(std::move(step));
}

void PooledGameBoardEffect::AddRecycleStep(KeloDesignPatterns::Command::Command& owner,
                                           KeloDesignPatterns::Command::CompositeCommand& steps,
                                           float recycleDelay) {
    if (KeloDesignPatterns::Command::CommandPtr step = MakeStep(owner, recycleDelay, false))
        steps.AddCommand(std::move(step));
}

std::shared_ptr<PooledGameBoardEffect::Use> PooledGameBoardEffect::ReturnUnlessStarted(
    KeloDesignPatterns::Command::Command& owner) {
    auto use = engine::MakePooled<Use>();
    use->effect.Reset(_pooledObject_.Get());
    use->pool = _pool;
    // The entry holds the use; the handler's plain pointer fits the function's
    // own storage.
    Use* raw = use.get();
    owner.CanceledEvent().Add(
        KeloDesignPatterns::Command::HandlerId::Of<&Use::ReturnUnlessStarted>(raw),
        [raw](KeloDesignPatterns::Command::Command&) { raw->ReturnUnlessStarted(); }, {}, use);
    return use;
}
