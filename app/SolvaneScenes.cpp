/*
 * Ties each scene name to the function that builds it. Registering builds nothing by itself: the
 * builders are handed over as callbacks that take the scene to fill.
 */
#include "app/SolvaneScenes.h"

#include "analytics/game/demo/VexloDemoSceneBuilder.h"
#include "app/GameSceneBuilder.h"
#include "app/HomeSceneBuilder.h"
#include "app/InitSceneBuilder.h"
#include "app/LoadingSceneBuilder.h"
#include "engine/core/SceneManager.h"
#include "flow/scenes/NavigationManager.h"

void SolvaneScenes::Register(const SceneContext& context) {
    // The lambda captures the context by value, so the callback holds its own copy and does not
    // depend on the caller's reference after Register returns. The loading scene needs no context
    // and is registered by its function alone.
    engine::SceneManager::RegisterScene(
        NavigationManager::INIT_SCENE_NAME,
        [context](engine::Scene& scene) { InitSceneBuilder::Build(scene, context); });
    engine::SceneManager::RegisterScene(NavigationManager::LOADING_SCENE_NAME,
                                        &LoadingSceneBuilder::Build);
    engine::SceneManager::RegisterScene(
        NavigationManager::GAME_SCENE_NAME,
        [context](engine::Scene& scene) { GameSceneBuilder::Build(scene, context); });
    engine::SceneManager::RegisterScene(
        NavigationManager::HOME_SCENE_NAME,
        [context](engine::Scene& scene) { HomeSceneBuilder::Build(scene, context); });
    // Opened only by --analytics-demo.
    engine::SceneManager::RegisterScene(VexloDemoSceneBuilder::SCENE_NAME,
                                        &VexloDemoSceneBuilder::Build);
}
