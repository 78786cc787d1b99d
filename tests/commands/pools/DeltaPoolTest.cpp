/*
 * Checks pools that build instances from a registered template, hand them out inactive and take
 * them back, along with the registry that finds a pool by key. The fixture's template counts how
 * often it is built and gives each instance two probes, on the root and on a child, which write
 * what the pool tells them into a shared event list. From there the tests follow an instance
 * through spawn, despawn, growth, destruction and scene change. Later ones cover what sits on top:
 * a cached resource pool, a delayed return, and a handle that must answer as the registry does.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/pools/CachedResourceDeltaPool.h"
#include "commands/pools/DeltaPool.h"
#include "commands/pools/DeltaPoolController.h"
#include "commands/pools/DeltaPoolHandle.h"
#include "commands/pools/IDeltaPooledComponent.h"
#include "commands/pools/RecycleObejectBackToDeltaPool.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "tests/commands/CommandTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/ExpectThrows.h"

using engine::GameObject;
using engine::Vector3;
using solvane::testing::EventLog;
using solvane::testing::Watch;

namespace {

using solvane::testing::ExpectThrows;

// Serves both as the template path and as the pool key; its last part appears in the instance name
// "[Pooled] Ball".
constexpr const char* BALL = "Prefabs/Test/Ball";

// A pooled component that logs what its pool tells it.
class PoolProbe : public engine::Behaviour, public IDeltaPooledComponent {
public:
    // The log belongs to the fixture and is only pointed to, so it has to outlive the instances
    // that write to it.
    PoolProbe(std::vector<std::string>* log, std::string tag) : _log(log), _tag(std::move(tag)) {}

    void OnSpawned(const std::shared_ptr<DeltaPool>& fromPool) override {
        _pool = fromPool;
        // The suffix is written just when the object is already active at this moment. Its absence
        // from the expected events shows that components are told before their object is switched
        // on.
        _log->push_back(_tag + ":spawned" + (GetGameObject()->ActiveSelf() ? ":active" : ""));
    }
    void OnDespawned() override { _log->push_back(_tag + ":despawned"); }
    std::shared_ptr<DeltaPool> GetPool() const override { return _pool.lock(); }

private:
    std::vector<std::string>* _log;
    std::string _tag;
    // Weak, so an instance does not keep its pool alive; GetPool gives null once the pool is gone.
    std::weak_ptr<DeltaPool> _pool;
};

class DeltaPoolTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // An empty scene to change to, for the test in which a scene change destroys idle
        // instances.
        engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
        // Runs once for each instance made, so built counts instantiations and not spawns. It
        // captures the fixture, which is why TearDown takes the template out again.
        engine::Resources::RegisterTemplate(BALL, [this](GameObject& root) {
            ++built;
            root.AddComponent<PoolProbe>(&events, "root");
            GameObject* child = GameObject::Create("Child", root.GetTransform());
            // The child is inactive, so its events show that the pool reaches components on
            // inactive objects too.
            child->SetActive(false);
            child->AddComponent<PoolProbe>(&events, "child");
        });
    }
    void TearDown() override {
        engine::Resources::UnregisterTemplate(BALL);
        EngineFixture::TearDown();
    }

    std::shared_ptr<DeltaPool> MakePool(int size, int increment) {
        // The sizes count only when the key has no pool yet. A test that needs different sizes
        // under the same key has to clear the registry first.
        return DeltaPoolController::GetOrCreatePoolForResource(BALL, size, increment);
    }

    int built = 0;
    std::vector<std::string> events;
};

TEST_F(DeltaPoolTest, APoolMakesItsInstancesAtOnceInactiveNamedAndAtTheSceneRoot) {
    auto pool = MakePool(2, 1);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(pool->Size(), 2);
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    ASSERT_NE(scene, nullptr);
    int idle = 0;
    for (GameObject* root : scene->GetRootGameObjects()) {
        // The scene may hold other root objects, so just those with the pooled name are counted.
        if (root->Name() != "[Pooled] Ball")
            continue;
        ++idle;
        EXPECT_FALSE(root->ActiveSelf());
        EXPECT_EQ(root->Parent(), nullptr);
    }
    EXPECT_EQ(idle, 2);
    // Filling the pool is not a return: components hear nothing until their instance is first
    // handed out.
    EXPECT_TRUE(events.empty());
}

TEST_F(DeltaPoolTest, SpawnHandsOutInactiveInstancesAndTellsTheirComponentsInOrder) {
    auto pool = MakePool(1, 1);
    GameObject* parent = GameObject::Create("Parent");
    GameObject* ball = pool->Spawn(parent->GetTransform());
    EXPECT_FALSE(ball->ActiveSelf());
    EXPECT_EQ(ball->Parent(), parent);
    // The root is told before its child, and neither entry carries ":active".
    EXPECT_EQ(events, (std::vector<std::string>{"root:spawned", "child:spawned"}));
    EXPECT_EQ(ball->GetComponent<PoolProbe>()->GetPool(), pool);
    EXPECT_TRUE(pool->ContainsSpawnedObejct(ball));
    EXPECT_EQ(pool->Size(), 0);
    EXPECT_EQ(pool->SpawnedCount(), 1);

    ball->SetActive(true);
    pool->Despawn(ball);
    // The pool switches the instance off and detaches it from the parent it was spawned under; the
    // caller does neither.
    EXPECT_FALSE(ball->ActiveSelf());
    EXPECT_EQ(ball->Parent(), nullptr);
    EXPECT_FALSE(pool->ContainsSpawnedObejct(ball));
    EXPECT_EQ(pool->Size(), 1);
    EXPECT_EQ(events.back(), "child:despawned");

    // The typed spawn reuses the same instance and gives its component.
    PoolProbe* probe = pool->Spawn<PoolProbe>();
    EXPECT_EQ(probe->GetGameObject(), ball);
    // Two spawns but one build: the second took the returned instance from the stack.
    EXPECT_EQ(built, 1);
}

// One row of the growth table: the pool's starting size and increment, the number of spawns
// without a return, and the instances built and left idle afterwards.
struct GrowthCase {
    int size;
    int increment;
    int spawns;
    int builtAfter;
    int idleAfter;
};

TEST_F(DeltaPoolTest, ARunDryPoolGrowsByItsIncrementAndAtLeastByOne) {
    const GrowthCase cases[] = {
        {0, 0, 1, 1, 0},  // size 0, increment 0: one on the first spawn
        {0, 0, 3, 3, 0},  // and one more on each spawn while none is idle
        {2, 3, 3, 5, 2},  // size 2 handed out three times grows by 3
        {1, 1, 2, 2, 0},
    };
    for (const GrowthCase& growth : cases) {
        // All rows use the same key, so without clearing the next row would get the previous row's
        // pool and its sizes would be ignored.
        DeltaPoolController::ClearAllPools();
        built = 0;
        auto pool = MakePool(growth.size, growth.increment);
        for (int i = 0; i < growth.spawns; ++i)
            pool->Spawn();
        // In the third row 2 are built at once and the third spawn finds none idle and builds 3
        // more: 5 built, 3 handed out, 2 idle.
        EXPECT_EQ(built, growth.builtAfter) << growth.size << "/" << growth.increment;
        EXPECT_EQ(pool->Size(), growth.idleAfter) << growth.size << "/" << growth.increment;
        EXPECT_EQ(pool->SpawnedCount(), growth.spawns);
    }
}

TEST_F(DeltaPoolTest, SpawnKeepsLocalOrWorldValuesAlsoWhenTheStackWasEmpty) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition(Vector3(10, 0, 0));
    parent->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    // With size 1 the first spawn takes an instance from the stack; with size 0 it has to build
    // one first. The results must not differ.
    for (int size : {1, 0}) {
        DeltaPoolController::ClearAllPools();
        auto pool = MakePool(size, 1);
        GameObject* local = pool->Spawn(parent->GetTransform(), false);
        // With false the instance keeps its local values and so takes on the parent's offset and
        // scale.
        EXPECT_EQ(local->GetTransform()->LocalPosition(), Vector3(0, 0, 0)) << size;
        EXPECT_EQ(local->GetTransform()->LocalScale(), Vector3(1, 1, 1)) << size;
        GameObject* world = pool->Spawn(parent->GetTransform(), true);
        EXPECT_EQ(world->GetTransform()->Position(), Vector3(0, 0, 0)) << size;
        // With true the world values stay. Under a parent scaled by 2, a world scale of 1 needs a
        // local scale of 0.5.
        EXPECT_EQ(world->GetTransform()->LocalScale(), Vector3(0.5f, 0.5f, 0.5f)) << size;
    }
}

TEST_F(DeltaPoolTest, IdleInstancesDestroyedBehindThePoolsBackAreSkipped) {
    auto pool = MakePool(2, 1);
    // The instances lie at the root of the scene a scene change unloads.
    engine::SceneManager::LoadScene("Other");
    Step();
    // Still 2 although both instances are gone: the pool notices a destroyed one when it takes it
    // from the stack, not when it dies.
    EXPECT_EQ(pool->Size(), 2);
    GameObject* fresh = pool->Spawn();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    // The spawn discards the two dead instances, grows by one and hands that one out, which makes
    // 3 built and none idle.
    EXPECT_EQ(built, 3);
    EXPECT_EQ(pool->Size(), 0);
}

TEST_F(DeltaPoolTest, ReturnsAreCountedOnceAndStrayReturnsAreIgnoredWithAWarning) {
    engine::ScopedLogCapture capture;
    auto pool = MakePool(0, 1);
    // Same template under another key, hence a separate pool. An instance of one is a stranger to
    // the other even though they look alike.
    auto other = DeltaPoolController::GetOrCreatePoolForObject(
        "other", DeltaPoolTemplate::FromResource(BALL), 0, 1);
    GameObject* a = pool->Spawn();
    GameObject* b = pool->Spawn();
    GameObject* c = pool->Spawn();
    pool->Despawn(a);
    pool->Despawn(a);
    other->Despawn(b);
    // One warning for the second return of a and one for b, which came to a pool that had not
    // handed it out.
    EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "[Pooled] Ball"));

    pool->DespawnAll();
    // a was idle already, and DespawnAll brings back b and c. The stray return of b must not have
    // taken it out of its own pool.
    EXPECT_EQ(pool->Size(), 3);
    EXPECT_EQ(pool->SpawnedCount(), 0);
    // Three different instances come back out: none stood twice on the stack.
    std::vector<GameObject*> again{pool->Spawn(), pool->Spawn(), pool->Spawn()};
    EXPECT_NE(again[0], again[1]);
    EXPECT_NE(again[1], again[2]);
    EXPECT_NE(again[0], again[2]);
    EXPECT_EQ(built, 3);
    (void)c;
}

TEST_F(DeltaPoolTest, ReturningADestroyedObjectDoesNothing) {
    engine::ScopedLogCapture capture;
    auto pool = MakePool(1, 1);
    // A Ref can still be asked about and passed on after its object is destroyed, unlike a plain
    // pointer.
    engine::Ref<GameObject> ball = pool->Spawn();
    engine::Object::DestroyImmediate(ball.Get());
    pool->Despawn(ball);
    pool->Despawn(nullptr);
    EXPECT_FALSE(pool->ContainsSpawnedObejct(ball));
    // Has to cope with the destroyed instance among those handed out: it is dropped and does not
    // go back to the stack, so both counts end at 0.
    pool->DespawnAll();
    EXPECT_EQ(pool->Size(), 0);
    EXPECT_EQ(pool->SpawnedCount(), 0);
    EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 0u);
}

TEST_F(DeltaPoolTest, ClearDestroysOnlyIdleInstances) {
    auto pool = MakePool(2, 1);
    GameObject* out = pool->Spawn();
    pool->Clear();
    Step();
    EXPECT_EQ(pool->Size(), 0);
    EXPECT_TRUE(out->IsAlive());
    // An instance that was out during Clear still belongs to the pool and is taken back as usual.
    pool->Despawn(out);
    EXPECT_EQ(pool->Size(), 1);
}

TEST_F(DeltaPoolTest, TheRegistryKeepsOnePoolPerKey) {
    auto pool = MakePool(1, 1);
    // The second request gets the existing pool; its sizes of 5 and 5 are ignored, so built stays
    // at 1.
    EXPECT_EQ(MakePool(5, 5), pool);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(DeltaPoolController::HasPoolForKey(BALL));
    EXPECT_EQ(DeltaPoolController::GetPoolForKey(BALL), pool);
    EXPECT_EQ(DeltaPoolController::GetPoolForKey("nothing"), nullptr);

    GameObject* ball = pool->Spawn();
    DeltaPoolController::DespawnPooledObject(BALL, ball);
    EXPECT_EQ(pool->Size(), 1);
    // A return under an unknown key throws, whereas a stray return to a known pool merely logs a
    // warning.
    ExpectThrows<engine::Exception>(
        [&] { DeltaPoolController::DespawnPooledObject("nothing", ball); },
        "Unable to despawn gameObject: GameObject to despawn does not have a pool.");

    GameObject* again = pool->Spawn();
    DeltaPoolController::DespawnAllPools();
    EXPECT_FALSE(pool->ContainsSpawnedObejct(again));
    DeltaPoolController::RemoveObjectPool(BALL);
    EXPECT_FALSE(DeltaPoolController::HasPoolForKey(BALL));
    // Removing a key that is no longer there is allowed and does nothing.
    DeltaPoolController::RemoveObjectPool(BALL);
}

TEST_F(DeltaPoolTest, AMissingTemplateFailsWhereItIsFirstInstantiated) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         "Resources: no template at 'Prefabs/Test/Missing");
    EXPECT_THROW(DeltaPoolController::GetOrCreatePoolForResource("Prefabs/Test/Missing", 2, 1),
                 engine::ArgumentException);
    // Filling the pool failed before the pool was registered, so no half-filled pool stays behind
    // under the key.
    EXPECT_FALSE(DeltaPoolController::HasPoolForKey("Prefabs/Test/Missing"));

    // With size 0 nothing is instantiated yet. The pool is made and registered, and the missing
    // template shows itself at the first spawn.
    auto empty = DeltaPoolController::GetOrCreatePoolForResource("Prefabs/Test/Missing", 0, 1);
    EXPECT_TRUE(DeltaPoolController::HasPoolForKey("Prefabs/Test/Missing"));
    EXPECT_THROW(empty->Spawn(), engine::ArgumentException);
    // A negative size is rejected by the constructor itself, even with a valid template.
    EXPECT_THROW(DeltaPool(DeltaPoolTemplate::FromResource(BALL), -1, 1),
                 engine::ArgumentOutOfRangeException);
}

TEST_F(DeltaPoolTest, ADespawnParentHoldsCreatedAndReturnedInstances) {
    GameObject* holder = GameObject::Create("Holder");
    DeltaPoolController::SetDespawnParent(holder->GetTransform());
    auto pool = MakePool(1, 1);
    EXPECT_EQ(holder->ChildCount(), 1u);
    GameObject* ball = pool->Spawn();
    // Spawned without a parent, the instance leaves the holder; Despawn puts it back there instead
    // of at the scene root.
    EXPECT_EQ(holder->ChildCount(), 0u);
    pool->Despawn(ball);
    EXPECT_EQ(ball->Parent(), holder);
}

TEST_F(DeltaPoolTest, ANewApplicationStartsWithAnEmptyRegistry) {
    MakePool(1, 1);
    GameObject* holder = GameObject::Create("Holder");
    DeltaPoolController::SetDespawnParent(holder->GetTransform());
    // The old application is ended before the new one is built. Assigning directly would construct
    // the second while the first still existed.
    app.reset();
    engine::ApplicationSettings settings;
    settings.clock = clock;
    app = std::make_unique<engine::Application>(settings);
    EXPECT_FALSE(DeltaPoolController::HasPoolForKey(BALL));
    // The despawn parent is cleared along with the pools; otherwise it would point to an object of
    // the ended application.
    EXPECT_EQ(DeltaPoolController::DespawnParent(), nullptr);
}

TEST_F(DeltaPoolTest, ACachedResourcePoolMakesItsPoolOnFirstUseAndResetsTheScale) {
    CachedResourceDeltaPool cached(BALL);
    // Constructing the cached pool registers nothing. The pool appears with the first Spawn below.
    EXPECT_FALSE(DeltaPoolController::HasPoolForKey(BALL));
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetLocalScale(Vector3(4, 4, 4));
    GameObject* ball = cached.Spawn(parent->GetTransform());
    // Under a parent scaled by 4, keeping the world scale would leave 0.25 here.
    EXPECT_EQ(ball->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(cached.Pool(), DeltaPoolController::GetPoolForKey(BALL));
    EXPECT_EQ(built, 1);
    PoolProbe* probe = cached.Spawn<PoolProbe>(parent->GetTransform());
    EXPECT_EQ(probe->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    cached.Despawn(ball);
    cached.DespawnAll();
    // One instance came back by itself and the other through DespawnAll, so both are idle.
    EXPECT_EQ(cached.Pool()->Size(), 2);
}

TEST_F(DeltaPoolTest, ADelayedReturnCompletesAtOnceAndReturnsAfterTheDelayEvenIfCancelled) {
    auto pool = MakePool(1, 1);
    GameObject* ball = pool->Spawn();
    EventLog log;
    auto recycle = std::make_shared<RecycleObejectBackToDeltaPool>(pool, ball, 0.5f);
    Watch(*recycle, log, "recycle");
    recycle->Execute();
    EXPECT_EQ(log.TakeText(), "recycle:complete");
    // The command has completed already, so neither cancelling it nor releasing it may stop the
    // pending return. An instance whose owner has gone would otherwise stay out for good.
    recycle->Cancel();
    recycle.reset();
    // Just short of the 0.5 s delay, the instance must still be out.
    app->AdvanceTo(0.45);
    EXPECT_TRUE(pool->ContainsSpawnedObejct(ball));
    app->AdvanceTo(0.5);
    EXPECT_FALSE(pool->ContainsSpawnedObejct(ball));
    EXPECT_EQ(pool->Size(), 1);
    EXPECT_THROW(RecycleObejectBackToDeltaPool(nullptr, ball, 1.0f), engine::ArgumentNullException);
}

TEST_F(DeltaPoolTest, ALateReturnDoesNotTakeBackAnInstanceHandedOutAgain) {
    engine::ScopedLogCapture capture;
    auto pool = MakePool(1, 1);
    GameObject* ball = pool->Spawn();
    // The command is a temporary that the test does not hold on to; the return it scheduled for
    // 0.5 s stays pending.
    std::make_shared<RecycleObejectBackToDeltaPool>(pool, ball, 0.5f)->Execute();
    app->AdvanceTo(0.2);
    pool->Despawn(ball);
    GameObject* reused = pool->Spawn();
    // The rest makes sense only if the same instance went out twice. With a single idle instance
    // it has to be the same.
    ASSERT_EQ(reused, ball);
    app->AdvanceTo(0.6);
    // At 0.5 s the pool does list the ball as handed out, but to someone else. The pending return
    // has to tell the two hand-outs apart, warn and leave the ball alone.
    EXPECT_TRUE(pool->ContainsSpawnedObejct(ball));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "handed out again"));
}

// A handle answers as the registry does after every change that can end a
// registered pool; pools that left are kept alive here, so a stale answer
// cannot pass by a new pool taking the old one's address.
TEST_F(DeltaPoolTest, AHandleAnswersAsTheRegistryAfterEveryChangeOfIt) {
    constexpr const char* OTHER = "Prefabs/Test/Other";
    engine::Resources::RegisterTemplate(OTHER, [](GameObject&) {});
    std::vector<std::shared_ptr<DeltaPool>> kept;
    auto make = [&](const char* key) {
        kept.push_back(DeltaPoolController::GetOrCreatePoolForResource(key, 1, 1));
    };
    auto newApplication = [&] {
        app.reset();
        engine::ApplicationSettings settings;
        settings.clock = clock;
        app = std::make_unique<engine::Application>(settings);
        engine::Resources::RegisterTemplate(OTHER, [](GameObject&) {});
    };
    // Inside this test the name Step means a table row and hides the fixture's Step().
    struct Step {
        const char* name;
        std::function<void()> change;
        const char* key;
    };
    // The order matters: each row changes the registry that the row before it left behind. Rows
    // with an empty change ask again, so a remembered answer is used as well as a fresh one.
    const std::vector<Step> steps = {
        {"no pool yet", [] {}, BALL},
        {"made after a miss", [&] { make(BALL); }, BALL},
        {"asked again", [] {}, BALL},
        {"another key", [&] { make(OTHER); }, OTHER},
        {"back to the first key", [] {}, BALL},
        {"removed", [] { DeltaPoolController::RemoveObjectPool(BALL); }, BALL},
        {"made again under the key", [&] { make(BALL); }, BALL},
        {"another key removed", [] { DeltaPoolController::RemoveObjectPool(OTHER); }, BALL},
        {"cleared", [] { DeltaPoolController::ClearAllPools(); }, BALL},
        {"made after clearing", [&] { make(BALL); }, BALL},
        {"a new application", newApplication, BALL},
        {"made in the new application", [&] { make(BALL); }, BALL},
    };
    // One handle goes through all the rows. An answer remembered from one row is exactly what it
    // could wrongly repeat in the next.
    DeltaPoolHandle handle;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(handle.Find(step.key), DeltaPoolController::GetPoolForKey(step.key).get());
    }
    DeltaPoolHandle creating;
    DeltaPool* created = creating.GetOrCreateForResource(OTHER, 2, 1);
    EXPECT_EQ(created, DeltaPoolController::GetPoolForKey(OTHER).get());
    EXPECT_EQ(created->Size(), 2);
    // The pool exists by now, so the sizes of 5 and 5 have no effect and it keeps its 2 instances.
    EXPECT_EQ(creating.GetOrCreateForResource(OTHER, 5, 5), created);
    EXPECT_EQ(created->Size(), 2);
    // TearDown takes out just the ball's template, so this one has to be removed here.
    engine::Resources::UnregisterTemplate(OTHER);
}

TEST_F(DeltaPoolTest, ADespawnThroughAHandleReturnsToTheKeysPoolOrThrows) {
    auto pool = MakePool(1, 1);
    DeltaPoolHandle handle;
    GameObject* ball = pool->Spawn();
    DeltaPoolController::DespawnPooledObject(handle, BALL, ball);
    EXPECT_FALSE(pool->ContainsSpawnedObejct(ball));
    EXPECT_EQ(pool->Size(), 1);
    ball = pool->Spawn();
    // The registry forgets the pool, but the test's own pointer keeps it alive. The handle found
    // it a moment ago and must not go on using it.
    DeltaPoolController::RemoveObjectPool(BALL);
    ExpectThrows<engine::Exception>(
        [&] { DeltaPoolController::DespawnPooledObject(handle, BALL, ball); },
        "Unable to despawn gameObject: GameObject to despawn does not have a pool.");
    // The failed return changed nothing: the instance still counts as handed out by its old pool.
    EXPECT_TRUE(pool->ContainsSpawnedObejct(ball));
}

}  // namespace
