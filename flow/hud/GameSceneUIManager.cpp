#include "flow/hud/GameSceneUIManager.h"

#include "board/model/GameBoard.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"
#include "engine/core/GameObject.h"
#include "flow/game/GameDirector.h"
#include "flow/hud/GameSettingsButton.h"
#include "flow/hud/HudIgpus.h"
#include "flow/hud/LeftHud.h"
#include "flow/hud/UIIgpuButton.h"
#include "flow/popups/GameWonPopup.h"
#include "flow/popups/ObjectivesPopup.h"
#include "flow/popups/OutOfMovesPopup.h"
#include "flow/popups/SettingsPopup.h"
#include "flow/ui/UIBlockerTemplate.h"
#include "foundation/logging/KeloLog.h"

GameSceneUIManager::GameSceneUIManager()
    : _outOfMovesPopupPrefab(UIBlockerTemplate::FromResource(OUT_OF_MOVES_POPUP)),
      _gameWonPopupPrefab(UIBlockerTemplate::FromResource(GAME_WON_POPUP)),
      _settingsPopupPrefab(UIBlockerTemplate::FromResource(SETTINGS_POPUP)),
      _objectivesPopupPrefab(UIBlockerTemplate::FromResource(OBJECTIVES_POPUP)) {}

GameSceneUIManager::~GameSceneUIManager() = default;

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

void GameSceneUIManager::OpenObjectivesPopup(Callback onClosedCallback) {
    auto values = std::make_shared<ObjectivesPopup::InitValues>();
    values->director = _gameDirector;
    values->closedAction = std::move(onClosedCallback);
    BlockerQueue().QueueBlockerFromPrefab(_objectivesPopupPrefab, std::move(values));
}

void GameSceneUIManager::OpenTutorialPopup(const std::vector<TutorialMove>&,
                                           Callback tutorialFinishedAction) {
    KeloLog::Log("UI", "No tutorial dialogue in this scene: play starts at once");
    if (tutorialFinishedAction)
        tutorialFinishedAction();
}

void GameSceneUIManager::OpenOutOfMovesPopup() {
    auto values = std::make_shared<OutOfMovesPopup::InitValues>();
    values->director = _gameDirector;
    values->exitGameScene = ExitGameSceneAction();
    BlockerQueue().QueueBlockerFromPrefab(_outOfMovesPopupPrefab, std::move(values));
}

void GameSceneUIManager::OpenGameWonPopup() {
    auto values = std::make_shared<GameWonPopup::InitValues>();
    values->levelJustFinished = _gameDirector && _gameDirector->HasGameState()
                                    ? _gameDirector->OriginalGameInfo().GlobalLevelNumber()
                                    : -1;
    values->exitGameScene = ExitGameSceneAction();
    BlockerQueue().QueueBlockerFromPrefab(_gameWonPopupPrefab, std::move(values));
}

void GameSceneUIManager::OpenSettingsPopup() {
    auto values = std::make_shared<SettingsPopup::InitValues>();
    values->director = _gameDirector;
    values->exitGameScene = ExitGameSceneAction();
    BlockerQueue().QueueBlockerFromPrefab(_settingsPopupPrefab, std::move(values));
}

void GameSceneUIManager::ExitGameScene() {
    if (_exited)
        return;
    _exited = true;
    if (_exitGameScene)
        _exitGameScene();
    else
        KeloLog::Log("UI", "No way home is set for the game scene");
}

IGamePopups::Callback GameSceneUIManager::ExitGameSceneAction() {
    engine::Ref<GameSceneUIManager> self(this);
    return [self] {
        if (GameSceneUIManager* manager = self.Get())
            manager->ExitGameScene();
    };
}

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
    GameBoard* board = _gameDirector->Board();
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
