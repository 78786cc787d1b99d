/*
 * Plays scene switches frame by frame and checks the order of what happens in one shared log. The
 * fixture registers init, game and home scenes whose probes log their waking and destruction, and
 * adds handlers for the unload, show and hide events, so a single list shows how scenes and events
 * interleave. The fixture's tests ask the navigation for a switch, step time past the reveal or
 * the hide, then compare what was logged and which scenes are loaded. A last table checks how
 * scene values map to names and back.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/LoadingSceneBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "flow/scenes/LoadSceneDelegate.h"
#include "flow/scenes/NavigationManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

// Writes what happens to its scene into a shared log.
class SceneProbe final : public engine::Behaviour {
public:
    // The log is kept by reference, so it has to outlive the probe. It belongs to the fixture,
    // whose members still exist while TearDown runs.
    SceneProbe(std::string scene, std::vector<std::string>& log)
        : _scene(std::move(scene)), _log(log) {}

protected:
    void Awake() override { _log.push_back(_scene + " wakes"); }
    void OnDestroy() override { _log.push_back(_scene + " goes"); }

private:
    std::string _scene;
    std::vector<std::string>& _log;
};

class NavigationManagerTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (const char* name :
             {NavigationManager::INIT_SCENE_NAME, NavigationManager::GAME_SCENE_NAME,
              NavigationManager::HOME_SCENE_NAME}) {
            // The lambda runs when the scene is loaded, after this loop has ended, so it copies
            // the name pointer. Loading the game scene creates an object called GameSceneRoot,
            // whose probe logs under the name GameScene.
            engine::SceneManager::RegisterScene(name, [this, name](engine::Scene&) {
                engine::GameObject::Create(std::string(name) + "Root")
                    ->AddComponent<SceneProbe>(name, log);
            });
        }
        // This scene carries no probe: it logs its waking here and its unload through the event
        // below, so the log never holds "LoadingScene goes".
        engine::SceneManager::RegisterScene(NavigationManager::LOADING_SCENE_NAME,
                                            [this](engine::Scene& scene) {
                                                log.push_back("LoadingScene wakes");
                                                LoadingSceneBuilder::Build(scene);
                                            });
        unloaded = engine::SceneManager::SceneUnloaded().Add(
            [this](engine::Scene* scene) { log.push_back(scene->Name() + " unloaded"); });
        // The navigation subscribed first, so these run after it.
        engine::SceneManager::LoadScene(NavigationManager::INIT_SCENE_NAME);
        Step();
        navigation = NavigationManager::Instance();
        shown = LoadSceneDelegate::LoadSceneShowComplete().Add([this] {
            log.push_back("show complete");
            showTimes.push_back(engine::Time::ElapsedTime());
        });
        hidden = LoadSceneDelegate::LoadSceneHideComplete().Add([this] {
            log.push_back("hide complete");
            hideTimes.push_back(engine::Time::ElapsedTime());
        });
        // Loading the init scene has already logged its waking. Clearing here lets a test compare
        // the whole log with just the events of its own switch.
        log.clear();
    }

    void TearDown() override {
        // The handlers capture this fixture, while the events are reached through static
        // functions, so each handler is removed before the fixture is gone.
        LoadSceneDelegate::LoadSceneShowComplete().Remove(shown);
        LoadSceneDelegate::LoadSceneHideComplete().Remove(hidden);
        engine::SceneManager::SceneUnloaded().Remove(unloaded);
        EngineFixture::TearDown();
    }

    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
            names.push_back(scene->Name());
        return names;
    }

    // Time moves in whole steps, so the wait ends on the first frame at or past the target. The
    // 1e-9 absorbs rounding: with frames of 1/60 s, 0.2 s is 12 steps, and a sum a hair below 0.2
    // would otherwise cost a thirteenth.
    void StepFor(double seconds) {
        const double until = engine::Time::ElapsedTimeAsDouble() + seconds;
        while (engine::Time::ElapsedTimeAsDouble() < until - 1e-9)
            Step();
    }

    std::vector<std::string> log;
    std::vector<float> showTimes;
    std::vector<float> hideTimes;
    NavigationManager* navigation = nullptr;
    engine::EventHandle shown = 0;
    engine::EventHandle hidden = 0;
    engine::EventHandle unloaded = 0;
};

TEST_F(NavigationManagerTest, ASwitchGoesThroughTheLoadingSceneInOrder) {
    ASSERT_NE(navigation, nullptr);
    EXPECT_EQ(NavigationManager::CurrentScene(), KeloScene::InitScene);
    const float asked = engine::Time::ElapsedTime();

    // The flag chooses the way: true goes through the loading scene, false replaces the scene
    // directly, as the stray reveal test does.
    navigation->SwitchToScene(KeloScene::GameScene, true);
    // The target is named at once, while the init scene is still shown.
    EXPECT_EQ(NavigationManager::CurrentScene(), KeloScene::GameScene);
    EXPECT_EQ(NavigationManager::PreviousScene(), KeloScene::InitScene);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"InitScene"});
    // The 0.2 s on top, 12 frames of 1/60 s, leaves room for loads and unloads to finish.
    StepFor(LoadingSceneBuilder::REVEAL_SECONDS + LoadingSceneBuilder::HIDE_SECONDS + 0.2);

    // The target wakes only after the show is complete, so the swap happens behind a covered
    // screen, and the init scene goes only once the target is there. The unload event of a scene
    // comes before its objects are destroyed, hence "unloaded" before "goes".
    EXPECT_EQ(log, (std::vector<std::string>{
                       "LoadingScene wakes",
                       "show complete",
                       "GameScene wakes",
                       "InitScene unloaded",
                       "InitScene goes",
                       "hide complete",
                       "LoadingScene unloaded",
                   }));
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"GameScene"});
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "GameScene")
        << "objects made from now on belong to the scene that is shown";
    // The screen is covered for the reveal, then cleared over the hide.
    ASSERT_EQ(showTimes.size(), 1u);
    // Asserted rather than expected, since the first elements are read below.
    ASSERT_EQ(hideTimes.size(), 1u);
    const float frame = 1.0f / 60.0f;
    // Both events fire on a frame, so a delay may miss the nominal length by a frame or two; 2.5
    // frames is about 0.042 s.
    EXPECT_NEAR(showTimes[0] - asked, LoadingSceneBuilder::REVEAL_SECONDS, 2.5f * frame);
    EXPECT_NEAR(hideTimes[0] - showTimes[0], LoadingSceneBuilder::HIDE_SECONDS, 2.5f * frame);
    EXPECT_FALSE(NavigationManager::IsLoading());
    EXPECT_GE(NavigationManager::CurrentSceneLoadTime(), 0.0f);
}

TEST_F(NavigationManagerTest, TheNavigationHearsTheHideBeforeTheScenesListeners) {
    navigation->SwitchToScene(KeloScene::HomeScene, true);
    // 0.05 s, three frames, past the reveal: the screen is covered and the hide is not complete
    // yet, so the handler added below still hears it.
    StepFor(LoadingSceneBuilder::REVEAL_SECONDS + 0.05);
    ASSERT_NE(engine::SceneManager::GetSceneByName("LoadingScene"), nullptr);
    // A listener of the new scene subscribes after the navigation did.
    std::vector<std::string> order;
    // Notes whether the loading scene can still be found when this handler runs. Had the
    // navigation's handler removed it on the spot, the entry would be a question mark.
    const engine::EventHandle late = LoadSceneDelegate::LoadSceneHideComplete().Add([&] {
        order.push_back(engine::SceneManager::GetSceneByName("LoadingScene") ? "scene listener"
                                                                             : "?");
    });
    const engine::EventHandle unload = engine::SceneManager::SceneUnloaded().Add(
        [&](engine::Scene* scene) { order.push_back(scene->Name() + " unloaded"); });
    StepFor(LoadingSceneBuilder::HIDE_SECONDS + 0.1);
    // Both handlers capture the local list by reference and must be removed before the test
    // returns.
    LoadSceneDelegate::LoadSceneHideComplete().Remove(late);
    engine::SceneManager::SceneUnloaded().Remove(unload);
    // The navigation asked for the unload first; it happens at the frame's end.
    EXPECT_EQ(order, (std::vector<std::string>{"scene listener", "LoadingScene unloaded"}));
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"HomeScene"});
}

TEST_F(NavigationManagerTest, AStrayRevealWithoutATargetOnlyUnloadsThePreviousScene) {
    solvane::testing::ExpectLog stray(engine::LogLevel::Error, "No existing _sceneToBeLoaded");
    std::vector<std::string> errors;
    // The message arrives as a view, so the handler makes its own string of it instead of keeping
    // the view.
    const engine::EventHandle logged = engine::Log::MessageReceived().Add(
        [&](engine::LogLevel level, std::string_view message, const std::exception*) {
            if (level == engine::LogLevel::Error)
                errors.emplace_back(message);
        });
    navigation->SwitchToScene(KeloScene::HomeScene, false);
    Step();
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"HomeScene"}) << "replaced, no loading scene";
    // This makes home the previous scene and replaces it. The additive load below brings a home
    // scene back, so that unloading the previous scene has something to act on.
    navigation->SwitchToScene(KeloScene::GameScene, false);
    // The home scene is still there beside the game scene when the stray reveal ends.
    engine::SceneManager::LoadScene("HomeScene", engine::LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"GameScene", "HomeScene"}));
    // Called by hand with no switch through the loading scene pending, so there is no target to
    // load. It logs the error and still unloads home, the previous scene, which leaves the game
    // scene alone.
    navigation->OnLoadingSceneShowComplete();
    Step();
    engine::Log::MessageReceived().Remove(logged);
    EXPECT_EQ(errors, std::vector<std::string>{NavigationManager::NO_SCENE_TO_LOAD_ERROR});
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"GameScene"})
        << "nothing is loaded and the previous scene still goes";
}

TEST(NavigationManagerNames, ScenesAndTheirNames) {
    struct Case {
        const char* name;
        KeloScene scene;
        std::string sceneName;
    };
    // This lookup has an answer for values without a scene: Null and a value outside the enum such
    // as 7 both fall back to HomeScene.
    const Case toName[] = {
        {"init", KeloScene::InitScene, "InitScene"},
        {"game", KeloScene::GameScene, "GameScene"},
        {"home", KeloScene::HomeScene, "HomeScene"},
        {"no scene is named as home", KeloScene::Null, "HomeScene"},
        {"an unknown value too", static_cast<KeloScene>(7), "HomeScene"},
    };
    for (const Case& c : toName) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NavigationManager::GetSceneStringNameByKeloScene(c.scene), c.sceneName);
    }
    // The way back has a different fallback: a name it does not know gives Null, not the home
    // scene. So Null becomes "HomeScene", but that name becomes KeloScene::HomeScene, and the
    // round trip does not return Null.
    const Case fromName[] = {
        {"init", KeloScene::InitScene, "InitScene"},
        {"game", KeloScene::GameScene, "GameScene"},
        {"home", KeloScene::HomeScene, "HomeScene"},
        {"the loading scene is none", KeloScene::Null, "LoadingScene"},
        {"names are exact", KeloScene::Null, "homescene"},
    };
    for (const Case& c : fromName) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NavigationManager::GetKeloSceneBySceneName(c.sceneName), c.scene);
    }
}

}  // namespace
