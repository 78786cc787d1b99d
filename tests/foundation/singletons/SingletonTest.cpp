/*
 * Checks the life of a component singleton: creation on first request, adoption of a component
 * already placed in a scene, removal of duplicates, and the refusal to create one once the
 * application has quit. Two of the test components count their own wake or quit calls, so a test
 * can tell whether a handler ran. Created instances sit on objects under one shared holder in the
 * persistent scene, which the tests find by name. The captured log shows which path a request
 * took, and Step runs the frame in which quitting and delayed removal take effect.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "foundation/logging/KeloLog.h"
#include "foundation/singletons/Singleton.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace SingletonTests {

using engine::GameObject;
using engine::LogLevel;
using engine::Ref;

// Counts only wakes that get past the duplicate check, so a rejected copy keeps wakes at 0.
class Manager : public Singleton<Manager> {
public:
    // Appears in the name of the created object and in the log lines the tests look for.
    static constexpr const char* FULL_TYPE_NAME = "SingletonTests.Manager";
    int wakes = 0;
    // What Instance gave while this component woke.
    Manager* instanceSeenInAwake = nullptr;

protected:
    void Awake() override {
        // The base handler has to run first, because IsDuplicate() is asked about its outcome
        // right after.
        Singleton::Awake();
        if (IsDuplicate())
            return;
        ++wakes;
        // When Instance() is what created this component, this is a request inside a request. It
        // must give back this same object and not start a second creation.
        instanceSeenInAwake = Instance();
    }
};

// Named by the compiler's name of its type.
class OtherManager : public Singleton<OtherManager> {};

class QuitAware : public Singleton<QuitAware> {
public:
    static constexpr const char* FULL_TYPE_NAME = "SingletonTests.QuitAware";
    int quits = 0;

protected:
    void OnApplicationQuit() override {
        // An override replaces the base handler, so it must be called by hand for the singleton's
        // own quit handling to run.
        Singleton::OnApplicationQuit();
        ++quits;
    }
};

// Put beside a duplicate to show that the whole object is removed and not just the Manager on it.
class Companion : public engine::Behaviour {};

class SingletonTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The duplicate line goes through KeloLog: keep the engine log readable.
        KeloLog::ResetForTesting(false);
    }
    void TearDown() override {
        KeloLog::ResetForTesting();
        EngineFixture::TearDown();
    }

    // Looks at root objects only, not at their children. It returns every match instead of the
    // first, so a test can notice a second holder by the size of the result.
    static std::vector<GameObject*> PersistentRootsNamed(const std::string& name) {
        std::vector<GameObject*> found;
        for (GameObject* root : engine::SceneManager::PersistentScene()->GetRootGameObjects()) {
            if (root->Name() == name)
                found.push_back(root);
        }
        return found;
    }

    engine::ScopedLogCapture capture;
};

TEST_F(SingletonTest, FirstRequestMakesANamedChildOfThePersistentHolder) {
    Manager* manager = Manager::Instance();

    // Asserted rather than expected, since the following lines use the pointer. The same goes for
    // Parent() below.
    ASSERT_NE(manager, nullptr);
    GameObject* object = manager->GetGameObject();
    EXPECT_EQ(object->Name(), "[singleton] SingletonTests.Manager");
    ASSERT_NE(object->Parent(), nullptr);
    EXPECT_EQ(object->Parent()->Name(), "SingletonHolder");
    EXPECT_EQ(object->GetScene(), engine::SceneManager::PersistentScene());
    EXPECT_EQ(PersistentRootsNamed("SingletonHolder").size(), 1u);
    EXPECT_TRUE(capture->Contains(
        LogLevel::Info,
        "[#Singleton] No object of type : SingletonTests.Manager found in scene. Creating"));
    // Its wake handler already found it through the re-entrant request.
    EXPECT_EQ(manager->wakes, 1);
    EXPECT_EQ(manager->instanceSeenInAwake, manager);
    EXPECT_EQ(capture->Count(LogLevel::Error), 0u);

    // With the log emptied, a second request must give the same pointer and write nothing at all.
    capture->Clear();
    EXPECT_EQ(Manager::Instance(), manager);
    EXPECT_TRUE(capture->lines.empty());
}

TEST_F(SingletonTest, ATypeWithoutAGivenNameUsesItsCompilerName) {
    OtherManager* other = OtherManager::Instance();
    ASSERT_NE(other, nullptr);
    // Namespace and class are joined by a dot here, not by the double colon of C++.
    EXPECT_EQ(other->GetGameObject()->Name(), "[singleton] SingletonTests.OtherManager");
}

TEST_F(SingletonTest, TwoTypesShareOneHolder) {
    Manager* manager = Manager::Instance();
    OtherManager* other = OtherManager::Instance();

    // Must end the test on failure, because the next line takes element 0.
    ASSERT_EQ(PersistentRootsNamed("SingletonHolder").size(), 1u);
    GameObject* holder = PersistentRootsNamed("SingletonHolder")[0];
    EXPECT_EQ(holder->ChildCount(), 2u);
    EXPECT_EQ(manager->GetGameObject()->Parent(), holder);
    EXPECT_EQ(other->GetGameObject()->Parent(), holder);
}

TEST_F(SingletonTest, AComponentAlreadyInTheSceneIsTakenAndKeptAcrossScenes) {
    GameObject* placed = GameObject::Create("Placed Manager");
    Manager* existing = placed->AddComponent<Manager>();
    capture->Clear();

    EXPECT_EQ(Manager::Instance(), existing);
    // The placed object itself is moved to the persistent scene. It keeps its name and no holder
    // is made for it, and being there lets it outlive the scene change below.
    EXPECT_EQ(placed->GetScene(), engine::SceneManager::PersistentScene());
    EXPECT_EQ(placed->Name(), "Placed Manager");
    EXPECT_TRUE(PersistentRootsNamed("SingletonHolder").empty());
    EXPECT_FALSE(capture->Contains(LogLevel::Info, "Creating"));

    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Next");
    Step();
    EXPECT_EQ(Manager::Instance(), existing);
}

TEST_F(SingletonTest, ADuplicateRemovesItsWholeObjectAndTheFirstStays) {
    // The first instance has to exist before the object below gets its Manager; otherwise "Dup"
    // would become the instance itself.
    Manager* first = Manager::Instance();
    GameObject* duplicateObject = GameObject::Create("Dup");
    Ref<Companion> companion = duplicateObject->AddComponent<Companion>();
    Manager* duplicate = duplicateObject->AddComponent<Manager>();

    EXPECT_TRUE(capture->Contains(LogLevel::Info,
                                  "[[SINGLETON]] Duplicate instance of SingletonTests.Manager "
                                  "found. Removing Dup and gameobject"));
    // The duplicate can still be read here because its removal is not finished until the step
    // below. Its wake handler returned early, hence 0.
    EXPECT_EQ(duplicate->wakes, 0);
    // Taken while the object still exists. A Ref can be asked afterwards whether its target is
    // alive, which a raw pointer cannot.
    Ref<GameObject> duplicateRef(duplicateObject);
    Step();
    EXPECT_FALSE(duplicateRef.IsAlive());
    EXPECT_FALSE(companion.IsAlive());
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(first->wakes, 1);
}

TEST_F(SingletonTest, MoreThanOneFoundByTheAccessorIsAnError) {
    solvane::testing::ExpectLog expected(
        engine::LogLevel::Error,
        "[Singleton] Something went really wrong  - there should never be more");
    // Two components that wake together on one object: the first to wake sees both.
    GameObject* object = GameObject::Create("Twins");
    // An inactive object does not wake its components as they are added. On an active one the
    // first Manager would wake alone, and the second would be an ordinary duplicate.
    object->SetActive(false);
    object->AddComponent<Manager>();
    object->AddComponent<Manager>();
    capture->Clear();
    object->SetActive(true);

    EXPECT_TRUE(capture->Contains(LogLevel::Info, "SingletonTests.Manager"));
    EXPECT_TRUE(capture->Contains(
        LogLevel::Error,
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
        "Reopening the scene might fix it."));
}

TEST_F(SingletonTest, InSceneNeverMakesOne) {
    EXPECT_FALSE(Manager::InScene());
    // Asks the engine directly, so the check does not rest on the singleton's own answer.
    EXPECT_EQ(engine::Object::FindObjectOfType<Manager>(), nullptr);
    Manager::Instance();
    EXPECT_TRUE(Manager::InScene());
}

TEST_F(SingletonTest, ADestroyedInstanceIsMadeAgainUnderTheSameHolder) {
    // The id is copied instead of the pointer, because the object is destroyed on the next line
    // and a new one could be given the same address.
    const int firstId = Manager::Instance()->GetInstanceID();
    engine::Object::DestroyImmediate(Manager::Instance()->GetGameObject());
    EXPECT_FALSE(Manager::InScene());

    Manager* second = Manager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), firstId);
    // The holder outlived its child and was used again; a second one would make this 2.
    EXPECT_EQ(PersistentRootsNamed("SingletonHolder").size(), 1u);
}

TEST_F(SingletonTest, AfterQuitTheLiveInstanceStaysAndNothingIsMadeAgain) {
    Ref<QuitAware> instance = QuitAware::Instance();
    app->RequestQuit();
    Step();
    EXPECT_EQ(instance->quits, 1);
    capture->Clear();
    // Quitting alone does not drop a live instance: the same pointer comes back without a warning.
    EXPECT_EQ(QuitAware::Instance(), instance.Get());
    EXPECT_TRUE(capture->lines.empty());

    // With the instance gone after the quit, a request gives null and a warning where it would
    // otherwise create a new one.
    engine::Object::DestroyImmediate(instance->GetGameObject());
    EXPECT_EQ(QuitAware::Instance(), nullptr);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning,
                                  "[#Singleton] Instance 'SingletonTests.QuitAware' already "
                                  "destroyed on application quit. Won't create again - returning "
                                  "null."));
    EXPECT_FALSE(QuitAware::InScene());
    EXPECT_EQ(engine::Object::FindObjectOfType<QuitAware>(), nullptr);
    EXPECT_FALSE(capture->Contains(LogLevel::Info, "Creating"));
}

TEST_F(SingletonTest, NothingIsMadeWhileTheApplicationQuits) {
    app->RequestQuit();
    Step();
    // Unlike in the test above, no instance existed before the quit, so this covers the very first
    // request.
    EXPECT_EQ(OtherManager::Instance(), nullptr);
    EXPECT_EQ(engine::Object::FindObjectOfType<OtherManager>(), nullptr);
}

TEST_F(SingletonTest, ANewApplicationStartsAfresh) {
    QuitAware::Instance();
    app->RequestQuit();
    Step();
    // Ends the old application before the new one is built. Assigning the result of make_unique
    // alone would construct the second while the first still lived.
    app.reset();

    engine::ApplicationSettings settings;
    settings.clock = clock;
    app = std::make_unique<engine::Application>(settings);
    // Neither the old instance nor the refusal to create carries over: nothing is found, and the
    // request below makes a new object whose quits is 0.
    EXPECT_FALSE(QuitAware::InScene());
    QuitAware* again = QuitAware::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->quits, 0);
}

}  // namespace SingletonTests
