/*
 * Records the current, previous and pending scene and moves between them in steps driven by
 * events. SwitchToScene notes the request and adds the loading scene; the loading events then swap
 * the content scenes and at last remove the loading scene, while the scene-loaded event makes the
 * target active. The steps share _sceneToBeLoaded and _previousScene, so both must keep their
 * values until the swap has run.
 */
#include "flow/scenes/NavigationManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "flow/scenes/LoadSceneDelegate.h"

KeloScene NavigationManager::CurrentScene() {
    NavigationManager* manager = Instance();
    return manager ? manager->_currentScene : KeloScene::Null;
}

KeloScene NavigationManager::PreviousScene() {
    NavigationManager* manager = Instance();
    return manager ? manager->_previousScene : KeloScene::Null;
}

float NavigationManager::CurrentSceneLoadTime() {
    NavigationManager* manager = Instance();
    return manager ? manager->_currentSceneLoadTime : -1.0f;
}

void NavigationManager::Awake() {
    // The base class must first settle which instance stays. A duplicate leaves before
    // subscribing, so one loading event never triggers two swaps.
    Singleton::Awake();
    if (IsDuplicate())
        return;
    Subscribe();
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // An active scene that is none of the three content scenes, such as the loading scene, gives
    // Null.
    _currentScene = GetKeloSceneBySceneName(active ? active->Name() : std::string());
}

void NavigationManager::OnDestroy() {
    // The loading events are process-wide and outlive this component.
    Unsubscribe();
}

void NavigationManager::Subscribe() {
    // Dropping the earlier handles first keeps a repeated call from registering the same handlers
    // twice.
    Unsubscribe();
    _showHandle =
        LoadSceneDelegate::LoadSceneShowComplete().Add([this] { OnLoadingSceneShowComplete(); });
    _hideHandle =
        LoadSceneDelegate::LoadSceneHideComplete().Add([this] { OnLoadingSceneHideComplete(); });
    _sceneLoadedHandle = engine::SceneManager::SceneLoaded().Add(
        [this](engine::Scene* scene, engine::LoadSceneMode) { OnSceneLoaded(scene); });
}

void NavigationManager::Unsubscribe() {
    LoadSceneDelegate::LoadSceneShowComplete().Remove(_showHandle);
    LoadSceneDelegate::LoadSceneHideComplete().Remove(_hideHandle);
    engine::SceneManager::SceneLoaded().Remove(_sceneLoadedHandle);
    _showHandle = _hideHandle = _sceneLoadedHandle = 0;
}

void NavigationManager::SwitchToScene(KeloScene newScene, bool withLoading) {
    // The old scene must be saved before it is overwritten, because the swap unloads whatever
    // _previousScene names. Going from InitScene to HomeScene with loading leaves previous =
    // InitScene and both current and pending = HomeScene.
    _previousScene = _currentScene;
    _currentScene = newScene;
    const double started = engine::Time::RealtimeAsDouble();
    if (withLoading) {
        _sceneToBeLoaded = newScene;
        _isLoading = true;
        engine::SceneManager::LoadScene(LOADING_SCENE_NAME, engine::LoadSceneMode::Additive);
    } else {
        // Single mode replaces the loaded scenes without the loading events. Null also keeps
        // OnSceneLoaded from acting on a target left from an earlier switch.
        _sceneToBeLoaded = KeloScene::Null;
        engine::SceneManager::LoadScene(GetSceneStringNameByKeloScene(newScene),
                                        engine::LoadSceneMode::Single);
    }
    // With loading, this measures the call that adds the loading scene; the target is requested
    // later, when the reveal has ended.
    _currentSceneLoadTime = static_cast<float>(engine::Time::RealtimeAsDouble() - started);
    _isLoading = false;
}

void NavigationManager::OnLoadingSceneShowComplete() {
    if (_sceneToBeLoaded == KeloScene::Null) {
        engine::Log::Error(NO_SCENE_TO_LOAD_ERROR);
    } else {
        // Additive mode keeps the loading scene in place, so it still covers the screen during the
        // swap and can play its hide afterwards.
        engine::SceneManager::LoadScene(GetSceneStringNameByKeloScene(_sceneToBeLoaded),
                                        engine::LoadSceneMode::Additive);
    }
    engine::SceneManager::UnloadScene(GetSceneStringNameByKeloScene(_previousScene));
}

void NavigationManager::OnLoadingSceneHideComplete() {
    engine::SceneManager::UnloadScene(LOADING_SCENE_NAME);
}

void NavigationManager::OnSceneLoaded(engine::Scene* scene) {
    // An added scene is not the active one by itself; the target becomes it, so
    // objects made at run time land in the scene that is shown, not in the
    // loading scene that is about to go.
    if (scene && _sceneToBeLoaded != KeloScene::Null &&
        scene->Name() == GetSceneStringNameByKeloScene(_sceneToBeLoaded))
        engine::SceneManager::SetActiveScene(scene);
}

KeloScene NavigationManager::GetKeloSceneBySceneName(const std::string& sceneName) {
    if (sceneName == INIT_SCENE_NAME)
        return KeloScene::InitScene;
    if (sceneName == GAME_SCENE_NAME)
        return KeloScene::GameScene;
    if (sceneName == HOME_SCENE_NAME)
        return KeloScene::HomeScene;
    return KeloScene::Null;
}

std::string NavigationManager::GetSceneStringNameByKeloScene(KeloScene targetScene) {
    switch (targetScene) {
        case KeloScene::InitScene:
            return INIT_SCENE_NAME;
        case KeloScene::GameScene:
            return GAME_SCENE_NAME;
        // Null lands here too, so the two name conversions are not exact inverses: Null becomes
        // the home scene's name, which converts back to HomeScene.
        default:
            return HOME_SCENE_NAME;
    }
}
