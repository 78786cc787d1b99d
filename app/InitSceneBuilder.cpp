/*
 * Places the main camera, then a root object whose InitSceneDelegate is handed the context.
 */
#include "app/InitSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "flow/scenes/InitSceneDelegate.h"

void InitSceneBuilder::Build(engine::Scene&, const SceneContext& context) {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    camera->GetTransform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    // The same colour as the loading panel's backdrop, so the background stays the same while that
    // panel fades in.
    camera->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color(0.16f, 0.22f, 0.42f));
    engine::GameObject::Create("InitSceneDelegate")->AddComponent<InitSceneDelegate>(context);
}
