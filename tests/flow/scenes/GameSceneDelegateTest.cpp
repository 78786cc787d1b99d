/*
 * Builds the game scene without a HUD and checks that it starts the next level by itself and goes
 * home once when asked twice. SetUp registers the templates and scenes, then travels from an empty
 * home scene through the loading scene, so each test begins with play under way. The scenes loaded
 * after that are noted by name, in order.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameSceneBuilder.h"
#include "app/LoadingSceneBuilder.h"
#include "board/model/BoardItemTemplates.h"
#include "commands/effects/EaseBounceQRB.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameInputManager.h"
#include "flow/game/LevelController.h"
#include "flow/hud/HudTemplates.h"
#include "flow/scenes/GameSceneDelegate.h"
#include "flow/scenes/NavigationManager.h"
#include "home/ProgressionController.h"
#include "presentation/BoardItemVisualTemplates.h"
#include "presentation/commands/BoosterEffectTemplates.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

class GameSceneDelegateTest : public solvane::testing::EngineFixture {
protected:
    // The scene is built without the HUD's templates, so the game scene says
    // it has none and plays without one.
    solvane::testing::ExpectLog noHud{engine::LogLevel::Error,
                                      "no template at 'Prefabs/UI/Game/GameSceneUI'",
                                      solvane::testing::ExpectLog::Need::MayCome};

    void SetUp() override {
        EngineFixture::SetUp();
        // Another test of the process may have registered the HUD: this one is without.
        engine::Resources::UnregisterTemplate(HudTemplates::GAME_SCENE_UI);
        EaseBounceQRB::Register();
        RegisterBoardItemTemplates();
        RegisterBoardItemVisualTemplates();
        RegisterBoosterEffectTemplates();
        progression = std::make_unique<ProgressionController>(LevelController::Instance());
        // Holds plain pointers and is copied into the game scene's builder, so the progression and
        // the level controller must stay alive as long as that scene can be built.
        const SceneContext context{&LevelController::Instance(), progression.get()};
        engine::SceneManager::RegisterScene(NavigationManager::LOADING_SCENE_NAME,
                                            &LoadingSceneBuilder::Build);
        engine::SceneManager::RegisterScene(
            NavigationManager::GAME_SCENE_NAME,
            [context](engine::Scene& scene) { GameSceneBuilder::Build(scene, context); });
        engine::SceneManager::RegisterScene(NavigationManager::HOME_SCENE_NAME,
                                            [](engine::Scene&) {});
        loads = engine::SceneManager::SceneLoaded().Add(
            [this](engine::Scene* scene, engine::LoadSceneMode) {
                loaded.push_back(scene->Name());
            });
        // An empty home scene gives the switch a scene to leave. The step lets the load take
        // effect before the switch is asked for.
        engine::SceneManager::LoadScene(NavigationManager::HOME_SCENE_NAME);
        Step();
        NavigationManager::Instance()->SwitchToScene(KeloScene::GameScene, true);
        // Leaves time for the loading scene to come and go. The list is cleared next, so that it
        // holds only loads a test causes itself.
        StepFrames(60);
        loaded.clear();
    }
    // Order matters: the listener captures the fixture and goes first, then the engine with its
    // scenes, then the progression those scenes were given, and after it the cached level
    // controller the progression was built on.
    void TearDown() override {
        engine::SceneManager::SceneLoaded().Remove(loads);
        app.reset();
        progression.reset();
        LevelController::ForgetCachedInstance();
        EngineFixture::TearDown();
    }

    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
            names.push_back(scene->Name());
        return names;
    }

    solvane::testing::ScopedResourceRoots roots;
    engine::ScopedPrefsStore prefs;
    std::unique_ptr<ProgressionController> progression;
    std::vector<std::string> loaded;
    engine::EventHandle loads = 0;
};

TEST_F(GameSceneDelegateTest, BuildsTheNextSagaLevelAndStartsItOnceTheScreenIsClear) {
    ASSERT_EQ(SceneNames(), std::vector<std::string>{"GameScene"});
    GameSceneDelegate* root = GameSceneDelegate::Instance();
    ASSERT_NE(root, nullptr);
    GameDirector* director = root->Director();
    ASSERT_NE(director, nullptr);
    // Level 1 follows from the fixture's own preferences store: no finished level is recorded in
    // it, so the next one is the first.
    EXPECT_EQ(director->OriginalGameInfo().GlobalLevelNumber(), 1);
    EXPECT_NE(director->Board(), nullptr);
    // Without a HUD the objectives are skipped and play begins.
    EXPECT_TRUE(director->IsRunningGame());
    EXPECT_EQ(root->InputManager().CurrentInputMode(), GameInputMode::PlayMode);
}

TEST_F(GameSceneDelegateTest, ASecondExitGoesHomeOnlyOnce) {
    GameSceneDelegate* root = GameSceneDelegate::Instance();
    ASSERT_NE(root, nullptr);
    // Cleans up the director at once, but the root stays until its scene is gone. The second call
    // therefore reaches a root without a game and must not ask for another switch, which would add
    // further scenes to the list.
    root->ExitGameScene();
    EXPECT_EQ(root->Director(), nullptr) << "the game is cleaned up at once";
    root->ExitGameScene();
    StepFrames(60);
    EXPECT_EQ(loaded, (std::vector<std::string>{"LoadingScene", "HomeScene"}))
        << "one loading scene, one home scene";
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"HomeScene"});
    EXPECT_EQ(GameSceneDelegate::Instance(), nullptr) << "no root once its scene is gone";
}

}  // namespace
