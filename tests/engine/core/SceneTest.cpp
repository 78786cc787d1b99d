#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
            SceneManager::RegisterScene(
                name, [name](Scene&) { GameObject::Create(std::string(name) + "Root"); });
        }
        _loaded = SceneManager::SceneLoaded().Add(
            [this](Scene* scene, LoadSceneMode) { loadedNames.push_back(scene->Name()); });
    }
    void TearDown() override {
        SceneManager::SceneLoaded().Remove(_loaded);
        EngineFixture::TearDown();
    }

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
    EXPECT_EQ(SceneManager::GetSceneByName("Home"), nullptr);
    Step();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Home"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Home");
    EXPECT_EQ(loadedNames, (std::vector<std::string>{"Home"}));
    ASSERT_EQ(SceneManager::GetActiveScene()->RootCount(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene()->RootAt(0)->Name(), "HomeRoot");
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveSceneAndUnloadDestroysItsObjects) {
    SceneManager::LoadScene("Home");
    Step();
    Ref<GameObject> homeRoot(SceneManager::GetActiveScene()->RootAt(0));

    SceneManager::LoadScene("Loading", LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Home", "Loading"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Home");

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
    engine::ScopedLogCapture capture;
    SceneManager::LoadScene("Nowhere");
    Step();
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "Nowhere"));
    EXPECT_EQ(SceneManager::GetSceneByName("Nowhere"), nullptr);
}

}  // namespace
