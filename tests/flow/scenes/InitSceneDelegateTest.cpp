#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/InitSceneBuilder.h"
#include "app/LoadingSceneBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "flow/game/LevelController.h"
#include "flow/scenes/NavigationManager.h"
#include "home/ProgressionController.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

class InitSceneDelegateTest : public solvane::testing::EngineFixture {
protected:
    // Starts the app's first scene over the stored progress and runs it until
    // the loading screen has gone; the scenes then loaded.
    std::vector<std::string> StartWith(const std::optional<std::string>& storedWins) {
        engine::ScopedPrefsStore prefs;
        if (storedWins)
            engine::PlayerPrefs::SetString(ProgressionController::MAX_SAGA_LEVEL_COMPLETED_KEY,
                                           *storedWins);
        ProgressionController progression(LevelController::Instance());
        const SceneContext context{&LevelController::Instance(), &progression};
        engine::SceneManager::RegisterScene(
            NavigationManager::INIT_SCENE_NAME,
            [context](engine::Scene& scene) { InitSceneBuilder::Build(scene, context); });
        engine::SceneManager::RegisterScene(NavigationManager::LOADING_SCENE_NAME,
                                            &LoadingSceneBuilder::Build);
        // The content scenes stand in as empty ones: only which one comes counts here.
        for (const char* name :
             {NavigationManager::GAME_SCENE_NAME, NavigationManager::HOME_SCENE_NAME})
            engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
        engine::SceneManager::LoadScene(NavigationManager::INIT_SCENE_NAME);
        // The load takes effect at the frame's end; the switch is asked for in
        // the next, before the init scene's first update.
        StepFrames(2);
        EXPECT_EQ(NavigationManager::PreviousScene(), KeloScene::InitScene);
        StepFrames(60);
        std::vector<std::string> names;
        for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
            names.push_back(scene->Name());
        // The next case starts from a new engine.
        app.reset();
        LevelController::ForgetCachedInstance();
        engine::ApplicationSettings settings;
        settings.clock = clock;
        app = std::make_unique<engine::Application>(settings);
        return names;
    }

    solvane::testing::ScopedResourceRoots roots;
};

TEST_F(InitSceneDelegateTest, ANewPlayerGoesStraightIntoTheGameOthersHome) {
    struct Case {
        const char* name;
        std::optional<std::string> storedWins;
        const char* firstScene;
    };
    const Case cases[] = {
        {"a new player", std::nullopt, "GameScene"},
        {"no level won", R"({"_value":0})", "GameScene"},
        {"one level won", R"({"_value":1})", "HomeScene"},
        {"deep in the saga", R"({"_value":30})", "HomeScene"},
        {"an unreadable value reads as none won", "{not json", "GameScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StartWith(c.storedWins), std::vector<std::string>{c.firstScene});
    }
}

}  // namespace
