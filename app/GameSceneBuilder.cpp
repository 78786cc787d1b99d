/*
 * Builds the game scene's objects in code and wires them to its root component. The camera and the
 * board container come first, then the root, then the HUD, whose exit callback needs the root.
 * What was made is gathered in one Parts value and handed to the root at the end.
 */
#include "app/GameSceneBuilder.h"

#include <algorithm>

#include "board/model/GameBoardsContainer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "flow/hud/GameSceneUIManager.h"
#include "flow/hud/HudTemplates.h"
#include "flow/scenes/GameSceneDelegate.h"

namespace {

void AddCamera() {
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    object->GetTransform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    const float aspect = static_cast<float>(engine::Screen::Width()) /
                         static_cast<float>(std::max(1, engine::Screen::Height()));
    // Orthographic size is half the visible height. On a 1080 by 1920 screen the aspect is 0.5625,
    // so 10.4 / 0.5625 * 0.5 gives about 9.24 and the width stays 10.4. The max above keeps a zero
    // height from dividing.
    camera->SetOrthographicSize(GameSceneBuilder::VIEW_WORLD_WIDTH / aspect * 0.5f);
    camera->SetBackgroundColor(engine::Color(0.2f, 0.3f, 0.52f));
}

}  // namespace

void GameSceneBuilder::Build(engine::Scene&, const SceneContext& context) {
    AddCamera();
    engine::GameObject* boards = engine::GameObject::Create("GameBoards");
    boards->GetTransform()->SetLocalPosition({0.0f, BOARD_Y, 0.0f});
    engine::GameObject* containerObject =
        engine::GameObject::Create("GameBoardsContainer", boards->GetTransform());
    auto* container = containerObject->AddComponent<GameBoardsContainer>();

    engine::GameObject* root = engine::GameObject::Create("GameSceneDelegate");
    auto* sceneRoot = root->AddComponent<GameSceneDelegate>(context);
    GameSceneDelegate::Parts parts;
    parts.gameBoardsContainer = container;
    // The HUD and its popups; the popups that end the game lead home through the root.
    if (engine::GameObject* hud = engine::Resources::Instantiate(HudTemplates::GAME_SCENE_UI)) {
        if (auto* ui = hud->GetComponent<GameSceneUIManager>()) {
            ui->SetInventory(context.inventory);
            // The HUD holds the callback, so it refers to the root through a Ref and does nothing
            // once that yields null.
            engine::Ref<GameSceneDelegate> leave(sceneRoot);
            ui->SetExitGameScene([leave] {
                if (GameSceneDelegate* game = leave.Get())
                    game->ExitGameScene();
            });
            parts.uiManager = ui;
            parts.popups = ui;
        }
    }
    // Runs even when the HUD could not be made; its two parts then keep their defaults.
    sceneRoot->SetParts(parts);
}
