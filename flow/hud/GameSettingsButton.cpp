/*
 * Opens the settings popup through the scene's UI manager when the game is idle, and switches the
 * button's interactable state for tutorials.
 */
#include "flow/hud/GameSettingsButton.h"

#include "engine/ui/Button.h"
#include "flow/hud/GameSceneUIManager.h"
#include "flow/hud/UIIgpuButton.h"

void GameSettingsButton::SetUIManager(GameSceneUIManager* uiManager) {
    _uiManager = uiManager;
}

void GameSettingsButton::OnButtonClicked() {
    GameSceneUIManager* uiManager = _uiManager.Get();
    // The null test comes first because the last test uses the manager. The armed power-up is a
    // static value of UIIgpuButton, so no particular button is needed.
    if (!uiManager || UIIgpuButton::igpuTypeCurrentlyActivated != IGPUType::None ||
        uiManager->IsTurnInProgress())
        return;
    uiManager->OpenSettingsPopup();
}

void GameSettingsButton::LockForTutorial() {
    if (engine::Button* button = ButtonInstance())
        button->SetInteractable(false);
}

void GameSettingsButton::UnLockForTutorial() {
    if (engine::Button* button = ButtonInstance())
        button->SetInteractable(true);
}
