/*
 * Runs object pools through the engine: templates are registered, pools are made from them through
 * the controller, and instances are spawned, returned and destroyed while counts, parents and
 * callbacks are checked. The fixture's counter goes up with each Cell or Row built, which tells
 * reuse from creation, and its event list holds the probes' callbacks in order. A pool hands out
 * inactive objects, so a test that needs an active one switches it on after the spawn. The last
 * test covers a prefab holder that works without a pool.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/pools/DespawnToPoolAfterTime.h"
#include "commands/pools/GameObjectPool.h"
#include "commands/pools/IPooledComponent.h"
#include "commands/pools/PoolController.h"
#include "commands/pools/PooledObject.h"
#include "commands/pools/PooledPrefabCollection.h"
#include "commands/pools/ResourcesPrefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/ExpectThrows.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

using solvane::testing::ExpectThrows;

constexpr const char* CELL = "Prefabs/Test/Cell";
constexpr const char* ROW = "Prefabs/Test/Row";
constexpr const char* SPARK = "Prefabs/Test/Spark";

// A pooled component that logs what its pool tells it, with the object's
// active state at that moment.
class PoolProbe : public engine::Behaviour, public IPooledComponent {
public:
    // The log is borrowed and must outlive the component; the templates below pass the fixture's
    // own vector.
    PoolProbe(std::vector<std::string>* log, std::string tag) : _log(log), _tag(std::move(tag)) {}

    // Null before the first spawn and once the pool is gone. A despawn does not clear it, so it
    // goes on naming the last pool.
    std::shared_ptr<GameObjectPool> Pool() const override { return _pool.lock(); }
    void OnSpawned(const std::shared_ptr<GameObjectPool>& fromPool) override {
        _pool = fromPool;
        _log->push_back(_tag + ":spawned" + State());
    }
    void OnDespawned() override { _log->push_back(_tag + ":despawned" + State()); }

private:
    // Reads the object's own flag and not the state inherited from its parents: the inactive child
    // of a Cell logs no suffix even while its root is active.
    std::string State() const { return GetGameObject()->ActiveSelf() ? ":active" : ""; }

    std::vector<std::string>* _log;
    std::string _tag;
    // Weak, so that a probe never keeps its pool alive.
    std::weak_ptr<GameObjectPool> _pool;
};

// A row of a list, numbered by its initialiser.
class RowView : public engine::Behaviour {
public:
    // Stays -1 until an initialiser has numbered the row. Nothing here resets it on a despawn, so
    // a row that comes back from the pool can be recognised by its old number.
    int position = -1;
};

class GameObjectPoolTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // An empty scene to load, used to destroy whatever lives in the current one.
        engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
        // The lambda holds the fixture's address and runs once per instance built, not once per
        // spawn.
        engine::Resources::RegisterTemplate(CELL, [this](GameObject& root) {
            ++built;
            root.AddComponent<PoolProbe>(&events, "root");
            GameObject* child = GameObject::Create("Child", root.GetTransform());
            // The child is switched off to show that the pool also notifies components on inactive
            // children.
            child->SetActive(false);
            child->AddComponent<PoolProbe>(&events, "child");
        });
        engine::Resources::RegisterTemplate(ROW, [this](GameObject& root) {
            ++built;
            root.AddComponent<RowView>();
            root.AddComponent<PoolProbe>(&events, "row");
            // A scale other than 1 tells whether an instance kept the template's value or had it
            // reset: pooled rows are expected at 1, the unpooled copy at 3.
            root.GetTransform()->SetLocalScale(Vector3(3, 3, 3));
        });
        engine::Resources::RegisterTemplate(
            SPARK, [](GameObject& root) { root.AddComponent<DespawnToPoolAfterTime>(2.0f); });
    }
    void TearDown() override {
        // The Cell and Row templates capture this fixture, so they must not stay registered after
        // it is gone.
        for (const char* path : {CELL, ROW, SPARK})
            engine::Resources::UnregisterTemplate(path);
        EngineFixture::TearDown();
    }

    // Goes through the controller's registry: a second call with the same group returns the pool
    // already there and ignores the new size and increment.
    std::shared_ptr<GameObjectPool> MakePool(int size, int increment,
                                             const std::string& group = "default") {
        return PoolController::GetOrCreatePoolForResource(CELL, size, increment, group);
    }

    int built = 0;
    std::vector<std::string> events;
};

TEST_F(GameObjectPoolTest, APoolMakesInactiveNamedInstancesWithAPooledObjectAtTheSceneRoot) {
    auto pool = MakePool(2, 1);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(pool->Size(), 2);
    int idle = 0;
    for (GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
        // The name filter keeps other root objects of the scene out of the count.
        if (root->Name() != "[Pooled] Cell")
            continue;
        ++idle;
        EXPECT_FALSE(root->ActiveSelf());
        EXPECT_NE(root->GetComponent<PooledObject>(), nullptr);
    }
    EXPECT_EQ(idle, 2);
    // Filling a pool is not a despawn: the components hear nothing until the first spawn.
    EXPECT_TRUE(events.empty());
}

TEST_F(GameObjectPoolTest, SpawnPlacesAnInactiveInstanceAndDespawnTellsTheComponentsFirst) {
    auto pool = MakePool(1, 1);
    GameObject* parent = GameObject::Create("Parent");
    // The parent stands off the origin to show that Spawn takes a world position: (1, 2, 3) under
    // a parent at (5, 0, 0) is (-4, 2, 3) locally.
    parent->GetTransform()->SetPosition(Vector3(5, 0, 0));
    const Quaternion turned = Quaternion::Euler(0, 0, 90);
    PooledObject* cell = pool->Spawn(parent->GetTransform(), Vector3(1, 2, 3), turned);
    ASSERT_NE(cell, nullptr);
    GameObject* object = cell->GetGameObject();
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(object->Parent(), parent);
    EXPECT_TRUE(Vector3::ApproximatelyEqual(object->GetTransform()->Position(), Vector3(1, 2, 3)));
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(object->GetTransform()->Rotation(), turned));
    EXPECT_EQ(cell->Pool(), pool);
    // Neither entry ends in ":active", because the components are told before the caller switches
    // the object on.
    EXPECT_EQ(events, (std::vector<std::string>{"root:spawned", "child:spawned"}));
    EXPECT_EQ(pool->Size(), 0);
    EXPECT_EQ(pool->SpawnedCount(), 1);

    object->SetActive(true);
    events.clear();
    cell->Despawn();
    // The components hear of it while the object is still as the caller left it.
    EXPECT_EQ(events, (std::vector<std::string>{"root:despawned:active", "child:despawned"}));
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(object->Parent(), nullptr);
    // Leaving the parent keeps the world position; keeping the local one would have moved the
    // object to (-4, 2, 3).
    EXPECT_TRUE(Vector3::ApproximatelyEqual(object->GetTransform()->Position(), Vector3(1, 2, 3)));
    EXPECT_EQ(pool->Size(), 1);

    // The typed spawn reuses the instance.
    EXPECT_EQ(pool->Spawn<PoolProbe>()->GetGameObject(), object);
    EXPECT_EQ(built, 1);
}

TEST_F(GameObjectPoolTest, ADryPoolGrowsByItsIncrementUnderTheRequestedParent) {
    // The pool starts empty, so the first spawn builds three: one is handed out and two stay idle.
    auto pool = MakePool(0, 3);
    GameObject* parent = GameObject::Create("Parent");
    PooledObject* cell = pool->Spawn(parent->GetTransform());
    EXPECT_EQ(built, 3);
    EXPECT_EQ(pool->Size(), 2);
    EXPECT_EQ(cell->GetGameObject()->Parent(), parent);
    // The idle extras were made there too.
    EXPECT_EQ(parent->ChildCount(), 3u);

    // With an increment of 0 a dry pool still builds one instance per spawn, so the total goes
    // from 3 to 5 and nothing is left idle.
    auto single = PoolController::GetOrCreatePoolForResource(CELL, 0, 0, "other");
    single->Spawn();
    single->Spawn();
    EXPECT_EQ(built, 5);
    EXPECT_EQ(single->Size(), 0);
}

TEST_F(GameObjectPoolTest, AnInstanceIsReturnedOnceHoweverOftenItIsReturned) {
    engine::ScopedLogCapture capture;
    auto pool = MakePool(0, 1);
    auto other = PoolController::GetOrCreatePoolForResource(CELL, 0, 1, "other");
    PooledObject* a = pool->Spawn();
    PooledObject* b = pool->Spawn();
    PooledObject* c = pool->Spawn();

    // The second call stops at the PooledObject and is silent; it neither adds an entry nor logs a
    // warning.
    a->Despawn();
    a->Despawn();
    EXPECT_EQ(pool->Size(), 1);
    EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 0u);

    // Straight to the pool, past the PooledObject's own guard: refused with a warning.
    pool->Despawn(a);
    // This instance belongs to the first pool, so the other one refuses it and it still counts as
    // spawned where it came from.
    other->Despawn(b);
    EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "[Pooled] Cell"));
    EXPECT_EQ(pool->Size(), 1);
    EXPECT_TRUE(pool->IsSpawned(b->GetGameObject()));

    // A return followed by the object's destruction also counts once.
    c->Despawn();
    engine::Object::DestroyImmediate(c->GetGameObject());
    // The two entries are a and the destroyed c; destroying c neither adds it again nor takes it
    // off. Only b is still out.
    EXPECT_EQ(pool->Size(), 2);
    EXPECT_EQ(pool->SpawnedCount(), 1);
}

TEST_F(GameObjectPoolTest, AnInstanceDestroyedWithItsSceneReturnsItselfAndIsDroppedWhenPopped) {
    auto pool = MakePool(0, 1);
    GameObject* holder = GameObject::Create("Holder");
    // A Ref can still be asked whether its object is alive after the scene has taken the object
    // down, which a raw pointer cannot.
    engine::Ref<GameObject> lost = pool->Spawn(holder->GetTransform())->GetGameObject();
    events.clear();
    engine::SceneManager::LoadScene("Other");
    Step();
    ASSERT_FALSE(lost.IsAlive());
    EXPECT_EQ(pool->SpawnedCount(), 0);
    // The dead entry stands on the stack until it is popped.
    EXPECT_EQ(pool->Size(), 1);
    // An instance that returns through its destruction does not send OnDespawned to its
    // components.
    EXPECT_TRUE(events.empty());

    // The dead entry is popped and dropped, which leaves the pool dry, so a second instance is
    // built and handed straight out.
    PooledObject* fresh = pool->Spawn();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_EQ(built, 2);
    EXPECT_EQ(pool->Size(), 0);
}

TEST_F(GameObjectPoolTest, ClearingAGroupReturnsEveryInstanceHandedOutOnce) {
    // Built in all: one cell at creation and two more as the pool runs dry, two rows from one
    // growth step, and one cell in the other group, which makes the 6 checked at the end.
    auto cells = MakePool(1, 1, "game");
    auto rows = PoolController::GetOrCreatePoolForResource(ROW, 0, 2, "game");
    auto elsewhere = MakePool(0, 1);
    std::vector<PooledObject*> out{cells->Spawn(), cells->Spawn(), cells->Spawn(), rows->Spawn()};
    PooledObject* kept = elsewhere->Spawn();
    // One cell goes back before the group is cleared, so the clearing must skip it; returning it
    // again would put it on the stack twice.
    out[1]->Despawn();

    PoolController::DespawnAllPools("game");
    EXPECT_EQ(cells->SpawnedCount(), 0);
    EXPECT_EQ(rows->SpawnedCount(), 0);
    EXPECT_EQ(cells->Size(), 3);
    // The row that was out plus the spare built along with it.
    EXPECT_EQ(rows->Size(), 2);
    // Another group is left alone.
    EXPECT_TRUE(elsewhere->IsSpawned(kept->GetGameObject()));

    // No instance stands twice on the stack: three different ones come back out.
    std::vector<PooledObject*> again{cells->Spawn(), cells->Spawn(), cells->Spawn()};
    EXPECT_NE(again[0], again[1]);
    EXPECT_NE(again[1], again[2]);
    EXPECT_NE(again[0], again[2]);
    EXPECT_EQ(built, 6);

    // An unknown group is passed over without an exception.
    PoolController::DespawnAllPools("no such group");
}

TEST_F(GameObjectPoolTest, TheControllerKeepsOnePoolPerKeyAndGroup) {
    auto pool = MakePool(1, 1);
    EXPECT_EQ(MakePool(5, 5), pool);
    // The request for five instances built none, because the existing pool was found first.
    EXPECT_EQ(built, 1);
    EXPECT_NE(MakePool(1, 1, "game"), pool);
    EXPECT_TRUE(PoolController::HasPoolGroupWithName("default"));
    EXPECT_TRUE(PoolController::HasPoolGroupWithName("game"));
    EXPECT_FALSE(PoolController::HasPoolGroupWithName("home"));
    EXPECT_TRUE(PoolController::HasPoolForKey(CELL));
    EXPECT_FALSE(PoolController::HasPoolForKey(CELL, "home"));
    EXPECT_FALSE(PoolController::HasPoolForKey(ROW));

    auto byObject = PoolController::GetOrCreatePoolForObject(
        "cells", DeltaPoolTemplate::FromResource(CELL), 0, 1, "game");
    // An existing key wins before the template is looked at, so an empty template does no harm
    // here.
    EXPECT_EQ(PoolController::GetOrCreatePoolForObject("cells", DeltaPoolTemplate(), 9, 9, "game"),
              byObject);

    PooledObject* cell = pool->Spawn();
    PoolController::DespawnPooledObject(CELL, cell);
    EXPECT_EQ(pool->Size(), 1);

    struct Failure {
        const char* key;
        const char* group;
        const char* message;
    };
    // One case for each lookup that can fail: first the group, then the key within it. The cell is
    // already back in its pool, but both calls fail before that matters.
    const Failure failures[] = {
        {CELL, "home", "Unable to despawn gameObject: Pool Group does not exist"},
        {"nothing", "default",
         "Unable to despawn gameObject: GameObject to despawn does not have a pool."},
    };
    for (const Failure& failure : failures) {
        try {
            PoolController::DespawnPooledObject(failure.key, cell, failure.group);
            ADD_FAILURE() << failure.group << "/" << failure.key << " was accepted";
        } catch (const engine::Exception& error) {
            EXPECT_STREQ(error.what(), failure.message);
        }
    }
    // The loop catches the base exception to compare messages; this pins down the type.
    EXPECT_THROW(PoolController::DespawnPooledObject(CELL, cell, "home"),
                 engine::ArgumentException);
}

// The test's own pointer keeps the pool object alive after the controller has let go of it, so its
// counts can still be read and the instance that is out has somewhere to return to.
TEST_F(GameObjectPoolTest, DestroyingPoolsDestroysOnlyIdleInstancesAndForgetsThePools) {
    auto pool = MakePool(2, 1, "game");
    PooledObject* out = pool->Spawn();
    PoolController::DestroyObjectPool(CELL, "game");
    Step();
    EXPECT_FALSE(PoolController::HasPoolForKey(CELL, "game"));
    EXPECT_EQ(pool->Size(), 0);
    ASSERT_TRUE(out->IsAlive());
    // The instance handed out still goes back to the pool it came from.
    out->Despawn();
    EXPECT_EQ(pool->Size(), 1);
    // The first call names a pool the controller no longer has, the second a group that was never
    // made; neither may throw.
    PoolController::DestroyObjectPool(CELL, "game");
    PoolController::DestroyObjectPool(CELL, "home");

    auto cells = MakePool(1, 1, "game");
    auto rows = PoolController::GetOrCreatePoolForResource(ROW, 1, 1, "game");
    PoolController::DestroyAllPools("game");
    Step();
    // Only the pools go; the emptied group stays registered.
    EXPECT_TRUE(PoolController::HasPoolGroupWithName("game"));
    EXPECT_FALSE(PoolController::HasPoolForKey(CELL, "game"));
    EXPECT_FALSE(PoolController::HasPoolForKey(ROW, "game"));
    EXPECT_EQ(cells->Size(), 0);
    EXPECT_EQ(rows->Size(), 0);
}

TEST_F(GameObjectPoolTest, AMissingTemplateFailsWhereItIsFirstInstantiated) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         "Resources: no template at 'Prefabs/Test/Missing");
    const std::string missing = "Prefabs/Test/Missing";
    // A size of 2 instantiates during creation, so the failure comes out of this call and no pool
    // is registered.
    EXPECT_THROW(PoolController::GetOrCreatePoolForResource(missing, 2, 1, "game"),
                 engine::ArgumentException);
    EXPECT_FALSE(PoolController::HasPoolForKey(missing, "game"));
    // With size 0 nothing is instantiated yet: the pool is created and registered, and the failure
    // waits for the first spawn.
    auto empty = PoolController::GetOrCreatePoolForResource(missing, 0, 1, "game");
    EXPECT_TRUE(PoolController::HasPoolForKey(missing, "game"));
    EXPECT_THROW(empty->Spawn(), engine::ArgumentException);
    EXPECT_THROW(GameObjectPool(DeltaPoolTemplate::FromResource(CELL), -1, 1),
                 engine::ArgumentOutOfRangeException);
}

TEST_F(GameObjectPoolTest, ADespawnParentHoldsCreatedAndReturnedInstances) {
    GameObject* holder = GameObject::Create("Holder");
    // Set before the pool is made, so that the instance built at creation already goes under the
    // holder.
    PoolController::SetDespawnParent(holder->GetTransform());
    auto pool = MakePool(1, 1);
    EXPECT_EQ(holder->ChildCount(), 1u);
    PooledObject* cell = pool->Spawn();
    // A spawn without a parent takes the instance out from under the holder to the scene root.
    EXPECT_EQ(cell->GetGameObject()->Parent(), nullptr);
    cell->Despawn();
    EXPECT_EQ(cell->GetGameObject()->Parent(), holder);

    // The registry belongs to the Application.
    app.reset();
    engine::ApplicationSettings settings;
    settings.clock = clock;
    app = std::make_unique<engine::Application>(settings);
    // A new application starts with neither the old groups nor the old despawn parent.
    EXPECT_FALSE(PoolController::HasPoolGroupWithName("default"));
    EXPECT_EQ(PoolController::DespawnParent(), nullptr);
}

TEST_F(GameObjectPoolTest, ASparkReturnsOnTheFirstFrameMoreThanItsLifeTimeAfterItsSpawn) {
    auto pool = PoolController::GetOrCreatePoolForResource(SPARK, 1, 1);
    // Steps of 0.25 are exact in binary, so the spark is spawned at exactly 1.0 and the comparison
    // with its life time is free of rounding.
    app->AdvanceTo(1.0, 0.25);
    PooledObject* spark = pool->Spawn();
    spark->GetGameObject()->SetActive(true);
    app->AdvanceTo(3.0, 0.25);
    // At 3.0 the spark is exactly 2.0 old, which is not yet more than its life time. The next
    // frame makes it 2.25, and it returns.
    EXPECT_TRUE(pool->IsSpawned(spark->GetGameObject()));
    Step(0.25);
    EXPECT_FALSE(pool->IsSpawned(spark->GetGameObject()));
    // Unlike the probe, this component forgets its pool when it is returned.
    EXPECT_EQ(spark->GetComponent<DespawnToPoolAfterTime>()->Pool(), nullptr);
    EXPECT_FALSE(spark->GetGameObject()->ActiveSelf());
}

TEST_F(GameObjectPoolTest, ACollectionGrowsAndShrinksItsRowsThroughThePool) {
    GameObject* list = GameObject::Create("List");
    list->GetTransform()->SetPosition(Vector3(0, 7, 0));
    PooledPrefabCollection<RowView> rows(list->GetTransform(), ROW);
    EXPECT_TRUE(PoolController::HasPoolForKey(ROW, "default"));
    // The collection made the pool itself, with ten idle rows and in the default group, before any
    // row was asked for.
    EXPECT_EQ(rows.PrefabPool()->Size(), 10);

    rows.AddInstance();
    rows.AddInstance();
    RowView& first = rows[0];
    EXPECT_TRUE(first.GetGameObject()->ActiveSelf());
    EXPECT_EQ(first.GetGameObject()->Parent(), list);
    // The template's scale of 3 is reset when a row joins the list.
    EXPECT_EQ(first.GetTransform()->LocalScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(Vector3::ApproximatelyEqual(first.GetTransform()->Position(), Vector3(0, 7, 0)));

    std::vector<int> initialised;
    // The initialiser runs for the two rows already there as well as for the three new ones, so
    // positions 0 to 4 are all reported.
    rows.SetInstances(5, [&](int position, RowView& row) {
        row.position = position;
        initialised.push_back(position);
    });
    EXPECT_EQ(initialised, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(rows.NumInstances(), 5);
    EXPECT_EQ(&rows[0], &first);

    events.clear();
    // Going from 5 rows to 1 returns four, each still active when its component is told. Row 0
    // keeps its place and its number.
    rows.SetInstances(1);
    for (const std::string& entry : events)
        EXPECT_EQ(entry, "row:despawned:active");
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(rows.NumInstances(), 1);
    EXPECT_EQ(rows[0].position, 0);
    // With one row left, 1 is the first index out of range.
    EXPECT_THROW(rows[1], engine::IndexOutOfRangeException);
    EXPECT_EQ(rows.PrefabPool()->SpawnedCount(), 1);
}

TEST_F(GameObjectPoolTest, ShrinkingReturnsTheRowsFromTheLastDown) {
    PooledPrefabCollection<RowView> rows(nullptr, ROW);
    // These five come out of the ten the pool was filled with, so five idle rows still numbered -1
    // lie beneath the ones returned next.
    rows.SetInstances(5, [](int position, RowView& row) { row.position = position; });
    rows.SetInstances(1);
    // Returned 4, 3, 2, 1: the last one returned, row 1, is on top of the stack.
    std::vector<int> handedBack;
    for (int i = 0; i < 4; ++i)
        handedBack.push_back(rows.AddInstance()->position);
    EXPECT_EQ(handedBack, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(GameObjectPoolTest, AResourcesPrefabMakesOneCopyWithTheTemplatesOwnValues) {
    GameObject* parent = GameObject::Create("Parent");
    // A scaled parent shows that the copy keeps its local scale: preserving the world scale
    // instead would give 3 / 2 = 1.5.
    parent->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    ResourcesPrefab cover(ROW);
    EXPECT_EQ(cover.Instance(), nullptr);
    RowView* view = cover.GetOrInstantiateInstance<RowView>(parent->GetTransform());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetGameObject()->Parent(), parent);
    EXPECT_EQ(view->GetTransform()->LocalScale(), Vector3(3, 3, 3));
    // The second call returns the existing copy whatever parent it is given, and builds nothing.
    EXPECT_EQ(cover.GetOrInstantiateInstance(nullptr), view->GetGameObject());
    EXPECT_EQ(built, 1);

    ResourcesPrefab missing("Prefabs/Test/Missing");
    ExpectThrows<FileNotFoundException>([&] { missing.GetOrInstantiateInstance(nullptr); },
                                        "No prefab found at path: Prefabs/Test/Missing");
    // A failed load leaves the holder empty.
    EXPECT_EQ(missing.Instance(), nullptr);
}

}  // namespace
