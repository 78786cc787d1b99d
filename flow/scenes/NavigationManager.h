#pragma once

#include <string>

#include "engine/core/Event.h"
#include "flow/scenes/KeloScene.h"
#include "foundation/singletons/Singleton.h"

namespace engine {
class Scene;
}

// Switches the content scenes, always (in the game) through the loading
// scene: the loading scene is added on top; when its reveal has covered the
// screen the target scene is added and the previous one unloaded; when its
// hide has ended the loading scene goes too. Kept for the whole process.
class NavigationManager : public Singleton<NavigationManager> {
public:
    static constexpr const char* FULL_TYPE_NAME = "NavigationManager";
    static constexpr const char* LOADING_SCENE_NAME = "LoadingScene";
    static constexpr const char* INIT_SCENE_NAME = "InitScene";
    static constexpr const char* HOME_SCENE_NAME = "HomeScene";
    static constexpr const char* GAME_SCENE_NAME = "GameScene";
    static constexpr const char* NO_SCENE_TO_LOAD_ERROR =
        "[#SceneManagement] No existing _sceneToBeLoaded";

    // True only while SwitchToScene runs.
    static bool IsLoading() { return _isLoading; }
    // The scene asked for last (named from the moment it is asked for), the one
    // before it, and the real seconds the last SwitchToScene call took (-1
    // before any). Each read makes the manager if there is none.
    static KeloScene CurrentScene();
    static KeloScene PreviousScene();
    static float CurrentSceneLoadTime();

    void SwitchToScene(KeloScene newScene, bool withLoading);
    void ReloadCurrentScene() { SwitchToScene(_currentScene, false); }
    void Initialize() {}

    static KeloScene GetKeloSceneBySceneName(const std::string& sceneName);
    // Every scene but the init and game scenes is named as the home scene.
    static std::string GetSceneStringNameByKeloScene(KeloScene targetScene);

    void OnLoadingSceneShowComplete();
    void OnLoadingSceneHideComplete();

    KeloScene SceneToBeLoaded() const { return _sceneToBeLoaded; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnSceneLoaded(engine::Scene* scene);

    static inline bool _isLoading = false;
    KeloScene _currentScene = KeloScene::Null;
    KeloScene _sceneToBeLoaded = KeloScene::Null;
    KeloScene _previousScene = KeloScene::Null;
    float _currentSceneLoadTime = -1.0f;
    engine::EventHandle _showHandle = 0;
    engine::EventHandle _hideHandle = 0;
    engine::EventHandle _sceneLoadedHandle = 0;
};
