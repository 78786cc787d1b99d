/*
 * Follows components and game objects from creation to destruction and checks which callbacks run,
 * in what order and in which frame. Recorder components write their callbacks to one shared list;
 * a test acts on the objects, steps the frame loop of the fixture, then takes the list and
 * compares it. Later tests leave the list aside and cover handles, searches by type, sibling order
 * and lookup by path. What was logged during preparation has to be taken out first, or it would
 * show up in the next comparison.
 */
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Object;
using engine::Ref;

// Shared by the recorders, so entries from different components stand in the order they really
// ran.
std::vector<std::string> g_log;

class Recorder : public Behaviour {
public:
    // The tag tells recorders apart in the shared list: "c" gives "c.Awake".
    explicit Recorder(std::string tag = "r") : _tag(std::move(tag)) {}

protected:
    void Awake() override { g_log.push_back(_tag + ".Awake"); }
    void OnEnable() override { g_log.push_back(_tag + ".OnEnable"); }
    void Start() override { g_log.push_back(_tag + ".Start"); }
    void Update() override { g_log.push_back(_tag + ".Update"); }
    void LateUpdate() override { g_log.push_back(_tag + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(_tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(_tag + ".OnDestroy"); }

private:
    std::string _tag;
};

class Thrower : public Behaviour {
public:
    int updates = 0;

protected:
    void Update() override {
        // Counted before the throw, so the number shows how often the engine called in, even
        // though no call returns normally.
        ++updates;
        throw engine::InvalidOperationException("boom");
    }
};

class LifecycleTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        // The base set-up goes first, so whatever is recorded during it is cleared as well.
        EngineFixture::SetUp();
        g_log.clear();
    }
    // Hands over the entries and leaves the list empty, so each comparison covers only what
    // happened since the last one.
    std::vector<std::string> TakeLog() { return std::exchange(g_log, {}); }
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
    GameObject* object = GameObject::Create("thing");
    object->AddComponent<Recorder>();
    EXPECT_EQ(TakeLog(), (Log{"r.Awake", "r.OnEnable"}))
        << "Awake and OnEnable run inside AddComponent";

    Step();
    EXPECT_EQ(TakeLog(), (Log{"r.Start", "r.Update", "r.LateUpdate"}));
    Step();
    EXPECT_EQ(TakeLog(), (Log{"r.Update", "r.LateUpdate"}));

    object->SetActive(false);
    EXPECT_EQ(TakeLog(), (Log{"r.OnDisable"}));
    Step();
    EXPECT_TRUE(TakeLog().empty()) << "an inactive object gets no updates";

    // Activating again brings OnEnable alone: Awake and Start have already run and do not come a
    // second time.
    object->SetActive(true);
    Object::Destroy(object);
    EXPECT_EQ(TakeLog(), (Log{"r.OnEnable"}))
        << "a deferred destroy waits for the end of the frame";
    Step();
    EXPECT_EQ(TakeLog(), (Log{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}))
        << "the object still updates in the frame it was destroyed in";
}

TEST_F(LifecycleTest, AwakeWaitsForAnInactiveObjectToActivate) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    // The child was never switched off itself; its inactive parent is enough to hold Awake back.
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourStartsWhenFirstEnabled) {
    GameObject* object = GameObject::Create("thing");
    auto* recorder = object->AddComponent<Recorder>();
    recorder->SetEnabled(false);
    // Drops the Awake, OnEnable and OnDisable entries of the preparation.
    TakeLog();
    Step();
    EXPECT_EQ(TakeLog(), (Log{})) << "no Start while disabled";
    // OnEnable is recorded by this call, while Start waits for the next step and comes just before
    // the first Update.
    recorder->SetEnabled(true);
    Step();
    EXPECT_EQ(TakeLog(), (Log{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, HandlesReadMissingOnceDestroyed) {
    GameObject* immediate = GameObject::Create("immediate");
    Ref<GameObject> immediateRef(immediate);
    Ref<Recorder> componentRef(immediate->AddComponent<Recorder>());
    // From here the raw pointer dangles, and only the handles may be asked about the object. A
    // handle whose object is gone reads false, and going through it throws.
    Object::DestroyImmediate(immediate);
    EXPECT_FALSE(immediateRef);
    EXPECT_FALSE(componentRef) << "components go with their object";
    EXPECT_THROW((void)immediateRef->Name(), engine::NullReferenceException);

    GameObject* deferred = GameObject::Create("deferred");
    Ref<GameObject> deferredRef(deferred);
    Object::Destroy(deferred);
    EXPECT_TRUE(deferredRef) << "still there until the end of the frame";
    Step();
    EXPECT_FALSE(deferredRef);
}

TEST_F(LifecycleTest, DestroyTakesChildrenAndDelayedDestroyWaits) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    child->AddComponent<Recorder>("c");
    Ref<GameObject> childRef(child);
    // The delay is in seconds: the child is still there at 0.45 and gone at 0.5. Its recorder
    // shows that destroying the parent reaches down to it.
    Object::Destroy(parent, 0.5f);
    TakeLog();
    app->AdvanceTo(0.45);
    EXPECT_TRUE(childRef);
    app->AdvanceTo(0.5);
    EXPECT_FALSE(childRef);
    // The updates recorded on the way depend on the number of frames, so only the last two entries
    // are compared. The size check must stop the test first, because size() - 2 would wrap around
    // on a shorter list.
    Log log = TakeLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "c.OnDisable");
    EXPECT_EQ(log.back(), "c.OnDestroy");
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Exception, "Update: boom");
    engine::ScopedLogCapture capture;
    GameObject* object = GameObject::Create("thrower");
    auto* thrower = object->AddComponent<Thrower>();
    // Sits on the same object, added after the thrower, so its entries show that the exception
    // cuts short neither the object's other components nor LateUpdate.
    object->AddComponent<Recorder>("after");
    TakeLog();
    Step();
    Step();
    // Two steps give two updates: a behaviour that throws is not switched off.
    EXPECT_EQ(thrower->updates, 2);
    EXPECT_EQ(capture->Count(engine::LogLevel::Exception), 2u);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "boom"));
    EXPECT_EQ(TakeLog(), (Log{"after.Start", "after.Update", "after.LateUpdate", "after.Update",
                              "after.LateUpdate"}));
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    GameObject* hidden = GameObject::Create("hidden");
    auto* recorder = hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(true), recorder);
    hidden->SetActive(true);
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, SiblingOrderAndFind) {
    GameObject* root = GameObject::Create("root");
    for (const char* name : {"a", "b", "c"})
        GameObject::Create(name, root->GetTransform());
    engine::Transform* c = root->GetTransform()->Find("c");
    ASSERT_NE(c, nullptr);
    // The children a, b, c become c, a, b.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetTransform()->GetChild(0)->Name(), "c");
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    // Puts "deep" under a only, so the path "a/deep" finds it and "b/deep" gives null.
    GameObject::Create("deep", root->GetTransform()->Find("a"));
    EXPECT_NE(root->GetTransform()->Find("a/deep"), nullptr);
    EXPECT_EQ(root->GetTransform()->Find("b/deep"), nullptr);
}

// A stand-in for the interfaces components implement beside Behaviour.
class IProbe {
public:
    virtual ~IProbe() = default;
};
// IProbe has no tie to Component, so a search for it must cast sideways from the component to its
// other base.
class ProbeBehaviour : public Behaviour, public IProbe {};

// The component searches skip a plain transform for types it cannot be; they
// answer as a cast of every component in order would, on objects with a plain
// and with a derived transform, for types the transform is, is not, or may be.
TEST_F(LifecycleTest, ComponentSearchesAnswerAsACastOfEveryComponent) {
    // Three shapes of object: a plain transform with two components, a derived transform with one,
    // and a transform alone.
    GameObject* plain = GameObject::Create("plain");
    plain->AddComponent<Recorder>();
    plain->AddComponent<ProbeBehaviour>();
    GameObject* ui = GameObject::CreateWith<engine::RectTransform>("ui");
    ui->AddComponent<ProbeBehaviour>();
    GameObject* bare = GameObject::Create("bare");
    // The type travels as an empty std::type_identity value, which lets one lambda serve the whole
    // list of types.
    auto check = [](GameObject* object, auto typeTag, const char* name) {
        using T = typename decltype(typeTag)::type;
        SCOPED_TRACE(object->Name() + " " + name);
        // The reference answer: a cast of each component in index order, against which both the
        // list and the single search are held.
        std::vector<T*> expected;
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            if (auto* typed = dynamic_cast<T*>(object->ComponentAt(i)))
                expected.push_back(typed);
        }
        std::vector<T*> found;
        object->GetComponents<T>(found);
        EXPECT_EQ(found, expected);
        EXPECT_EQ(object->GetComponent<T>(), expected.empty() ? nullptr : expected.front());
    };
    for (GameObject* object : {plain, ui, bare}) {
        check(object, std::type_identity<engine::Transform>{}, "Transform");
        check(object, std::type_identity<engine::RectTransform>{}, "RectTransform");
        check(object, std::type_identity<engine::Component>{}, "Component");
        check(object, std::type_identity<Object>{}, "Object");
        check(object, std::type_identity<Behaviour>{}, "Behaviour");
        check(object, std::type_identity<Recorder>{}, "Recorder");
        check(object, std::type_identity<IProbe>{}, "IProbe");
    }
    // Ties the answers to the object's own transform, not just to a second search over the same
    // components.
    EXPECT_EQ(plain->GetComponent<engine::Transform>(), plain->GetTransform());
    EXPECT_EQ(ui->GetComponent<engine::RectTransform>(), ui->GetTransform());
}

}  // namespace
