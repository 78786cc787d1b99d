#include "app/SolvaneScenes.h"

#include "app/LoadingSceneBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "flow/scenes/NavigationManager.h"

void SolvaneScenes::Register(const SceneContext& context) {
    (void)context;
    engine::SceneManager::RegisterScene(NavigationManager::LOADING_SCENE_NAME,
                                        &LoadingSceneBuilder::Build);
}
