#include "flow/hud/GameSceneUIManager.h"

#include "board/model/GameBoard.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"
#include "engine/core/GameObject.h"
#include "flow/game/GameDirector.h"
#include "flow/hud/GameSettingsButton.h"
#include "flow/hud/HudIgpus.h"
#include "flow/hud/LeftHud.h"
#include "flow/hud/UIIgpuButton.h"

void GameSceneUIManager::SetHud(LeftHud* leftHud, HudIgpus* igpusHud) {
    _leftHud = leftHud;
    _igpusHud = igpusHud;
}

void GameSceneUIManager::SetOverlayBehindGameBoard(engine::GameObject* overlay) {
    _overlayBehindGameBoard = overlay;
}

void GameSceneUIManager::Initialize(GameDirector& gameDirector) {
    _gameDirector = &gameDirector;
    if (LeftHud* hud = _leftHud.Get()) {
        hud->InitializeHud(gameDirector);
        if (GameSettingsButton* settings = hud->SettingsButton())
            settings->SetUIManager(this);
    }
    if (HudIgpus* igpus = _igpusHud.Get()) {
        for (UIIgpuButton* button : {igpus->ClawIgpuButton(), igpus->LaserGunIgpuButton()}) {
            if (!button)
                continue;
            button->SetInputManager(gameDirector.InputManager());
            button->SetInventory(_inventory);
        }
    }
}

void GameSceneUIManager::OpenSettingsPopup() {}

void GameSceneUIManager::SetInputMode(GameInputMode mode) {
    switch (mode) {
        case GameInputMode::PlayMode:
            ToggleOverlayBehindGameBoard(false);
            UnlockAllHudControls();
            break;
        case GameInputMode::IgpuClawSelectionMode:
        case GameInputMode::IgpuLaserGunSelectionMode:
            ToggleOverlayBehindGameBoard(true);
            UnlockAllHudControls();
            break;
        case GameInputMode::LockedMode:
            break;
        case GameInputMode::TutorialMode:
            LockAllHudControls();
            break;
        case GameInputMode::NotInitialized:
            UnlockAllHudControls();
            break;
    }
}

void GameSceneUIManager::ToggleOverlayBehindGameBoard(bool shouldShow) {
    if (engine::GameObject* overlay = _overlayBehindGameBoard.Get())
        overlay->SetActive(shouldShow);
}

bool GameSceneUIManager::IsTurnInProgress() const {
    if (!_gameDirector)
        return false;
    auto* board = dynamic_cast<GameBoard*>(_gameDirector->GameBoardInstance().GetComponent());
    return board && board->HasTurnPreformer() && board->TurnPreformer().IsTurnInProgress();
}

void GameSceneUIManager::LockAllHudControls() {
    if (HudIgpus* igpus = _igpusHud.Get()) {
        for (UIIgpuButton* button : {igpus->ClawIgpuButton(), igpus->LaserGunIgpuButton()})
            if (button)
                button->LockForTutorial();
    }
    if (LeftHud* hud = _leftHud.Get())
        if (GameSettingsButton* settings = hud->SettingsButton())
            settings->LockForTutorial();
}

void GameSceneUIManager::UnlockAllHudControls() {
    if (HudIgpus* igpus = _igpusHud.Get()) {
        for (UIIgpuButton* button : {igpus->ClawIgpuButton(), igpus->LaserGunIgpuButton()})
            if (button)
                button->UnLockForTutorial();
    }
    if (LeftHud* hud = _leftHud.Get())
        if (GameSettingsButton* settings = hud->SettingsButton())
            settings->UnLockForTutorial();
}
