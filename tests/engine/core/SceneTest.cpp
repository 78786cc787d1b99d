/*
 * Drives scene loading and unloading through whole frames, and checks which scenes are loaded,
 * which one is active and which objects survive. The fixture registers three scenes whose builders
 * create one root object apiece, and listens to the scene-loaded event to write down the names
 * that arrive. A test requests a load or an unload, calls Step() so that it takes effect, and then
 * reads the scene manager. The last test instead edits the roots of one loaded scene directly and
 * compares them with a plain list after each edit.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Ref;
using engine::Scene;
using engine::SceneManager;

class SceneTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (const char* name : {"Home", "Loading", "Game"}) {
            // The builder copies the pointer, not the text. That is enough because it points at a
            // string literal, which outlives the registration.
            SceneManager::RegisterScene(
                name, [name](Scene&) { GameObject::Create(std::string(name) + "Root"); });
        }
        _loaded = SceneManager::SceneLoaded().Add(
            [this](Scene* scene, LoadSceneMode) { loadedNames.push_back(scene->Name()); });
    }
    void TearDown() override {
        // The handler captures this fixture, so it is removed before the fixture goes away; a load
        // after that would write into a destroyed vector.
        SceneManager::SceneLoaded().Remove(_loaded);
        EngineFixture::TearDown();
    }

    // The scenes loaded at this moment, in the manager's order. The similarly named field is a
    // history instead: it gains a name per load event and loses none on unload.
    static std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (Scene* scene : SceneManager::LoadedScenes())
            names.push_back(scene->Name());
        return names;
    }

    std::vector<std::string> loadedNames;

private:
    engine::EventHandle _loaded = 0;
};

TEST_F(SceneTest, LoadsTakeEffectAtTheEndOfTheFrame) {
    SceneManager::LoadScene("Home");
    // The request is only queued here, so the lookup by name still finds nothing until the frame
    // ends.
    EXPECT_EQ(SceneManager::GetSceneByName("Home"), nullptr);
    Step();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Home"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Home");
    EXPECT_EQ(loadedNames, (std::vector<std::string>{"Home"}));
    // An ASSERT, since the next line reads root 0 and needs it to exist.
    ASSERT_EQ(SceneManager::GetActiveScene()->RootCount(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene()->RootAt(0)->Name(), "HomeRoot");
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveSceneAndUnloadDestroysItsObjects) {
    SceneManager::LoadScene("Home");
    Step();
    // A Ref tests false once its object is destroyed, which a raw pointer could not tell after the
    // unload.
    Ref<GameObject> homeRoot(SceneManager::GetActiveScene()->RootAt(0));

    SceneManager::LoadScene("Loading", LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Home", "Loading"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Home");

    // A load and an unload requested in the same frame both take effect at its end, and the new
    // scene is listed after the one loaded earlier.
    SceneManager::LoadScene("Game", LoadSceneMode::Additive);
    SceneManager::UnloadScene("Home");
    Step();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Loading", "Game"}));
    EXPECT_FALSE(homeRoot);
}

TEST_F(SceneTest, SingleLoadReplacesAllButPersistentObjects) {
    SceneManager::LoadScene("Home");
    Step();
    GameObject* keeper = GameObject::Create("keeper");
    GameObject::Create("child", keeper->GetTransform());
    // Called on the child on purpose: the check below finds the parent, not just the child, in the
    // persistent scene.
    engine::Object::DontDestroyOnLoad(keeper->GetTransform()->GetChild(0));
    Ref<GameObject> keeperRef(keeper);
    Ref<GameObject> homeRoot(SceneManager::GetActiveScene()->RootAt(0));

    SceneManager::LoadScene("Game");
    Step();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Game"}));
    EXPECT_FALSE(homeRoot);
    ASSERT_TRUE(keeperRef) << "DontDestroyOnLoad on a child keeps its whole root";
    EXPECT_EQ(keeperRef->GetScene(), SceneManager::PersistentScene());
}

TEST_F(SceneTest, UnknownSceneIsReportedNotLoaded) {
    solvane::testing::ExpectLog expected(
        engine::LogLevel::Error,
        "Scene 'Nowhere' couldn't be loaded because it has not been registered.");
    // The declaration above keeps the error from failing the test; this capture lets the test look
    // at the line itself.
    engine::ScopedLogCapture capture;
    SceneManager::LoadScene("Nowhere");
    Step();
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "Nowhere"));
    EXPECT_EQ(SceneManager::GetSceneByName("Nowhere"), nullptr);
}

// Roots leave their scene's list without a search and the gaps close up before
// anyone looks at the order: a seeded run of reparenting, reordering, creating
// and destroying compares the scene's order and every root's index with a
// plain list kept beside it after each step.
TEST_F(SceneTest, RootsKeepTheirOrderAndIndexThroughReparentingAndDestroying) {
    SceneManager::LoadScene("Home");
    Step();
    Scene* scene = SceneManager::GetActiveScene();
    GameObject* holder = GameObject::Create("holder");
    // A copy taken from the scene, so the plain list starts in the scene's own order, with the
    // holder already in it.
    std::vector<GameObject*> roots = scene->GetRootGameObjects();
    std::vector<GameObject*> held;
    // A fixed seed repeats the same run, so a step number from a failure trace can be reached
    // again.
    engine::Random::InitState(20261228);
    int made = 0;
    // Draws up to eight times to avoid the excepted object and gives null if each draw hits it.
    // The list must not be empty. With a null exception the first draw is returned.
    auto pick = [](const std::vector<GameObject*>& list, GameObject* except) -> GameObject* {
        for (int tries = 0; tries < 8; ++tries) {
            GameObject* chosen = list[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(list.size())))];
            if (chosen != except)
                return chosen;
        }
        return nullptr;
    };
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int action = engine::Random::Range(0, 5);
        // Below three roots the step creates one whatever was drawn. A step removes at most one
        // root, so the list keeps at least two and pick has something to draw from.
        if (action == 0 || roots.size() < 3) {
            roots.push_back(GameObject::Create("made " + std::to_string(made++)));
        } else if (action == 1) {
            if (GameObject* chosen = pick(roots, holder)) {
                chosen->GetTransform()->SetParent(holder->GetTransform());
                std::erase(roots, chosen);
                held.push_back(chosen);
            }
        } else if (action == 2 && !held.empty()) {
            GameObject* back = pick(held, nullptr);
            back->GetTransform()->SetParent(nullptr);
            std::erase(held, back);
            roots.push_back(back);
        } else if (action == 3) {
            GameObject* moved = pick(roots, nullptr);
            // The upper bound is exclusive, so with 4 roots this gives -1 to 4, covering a
            // negative index and one past the last slot.
            const int index = engine::Random::Range(-1, static_cast<int>(roots.size()) + 1);
            moved->GetTransform()->SetSiblingIndex(index);
            std::erase(roots, moved);
            // The moved root is already erased, so the index counts slots among the others. With 4
            // roots, 3 are left: index 1 inserts at 1, while 3, 4 and -1 all end up last.
            const std::size_t at = index < 0 || static_cast<std::size_t>(index) > roots.size()
                                       ? roots.size()
                                       : static_cast<std::size_t>(index);
            roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(at), moved);
        } else if (GameObject* doomed = pick(roots, holder)) {
            // Reached by action 4, and also by action 2 while nothing is held. The holder is
            // spared because its children would die with it and leave dangling pointers in the
            // held list.
            engine::Object::DestroyImmediate(doomed);
            std::erase(roots, doomed);
        }
        // Compared first, so that the loop below does not ask the scene for a root it lacks.
        ASSERT_EQ(scene->RootCount(), roots.size());
        for (std::size_t i = 0; i < roots.size(); ++i) {
            ASSERT_EQ(scene->RootAt(i), roots[i]) << i;
            ASSERT_EQ(roots[i]->GetTransform()->GetSiblingIndex(), static_cast<int>(i));
        }
        ASSERT_EQ(scene->GetRootGameObjects(), roots);
        ASSERT_EQ(holder->ChildCount(), held.size());
    }
    // Unloading destroys every root, the held objects with their holder.
    Ref<GameObject> someHeld(held.empty() ? roots.back() : held.front());
    SceneManager::LoadScene("Game");
    Step();
    EXPECT_FALSE(someHeld);
}

}  // namespace
