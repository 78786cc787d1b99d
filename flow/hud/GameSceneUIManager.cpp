/*
 * Connects the game scene's HUD, popups and input modes to one director. Initialize hands the
 * director, input manager and inventory to the HUD controls, then builds the tutorial UI manager
 * that the lock calls go through. Each Open method fills an InitValues object and queues it with
 * its popup template, so the popup gets all it needs from there. Popups that can end the game
 * receive a callback leading to ExitGameScene, which acts once. SetHud and SetInventory have to
 * come before Initialize, which reads both while it runs.
 */
#include "flow/hud/GameSceneUIManager.h"

#include "board/model/GameBoard.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteMask.h"
#include "engine/ui/RectTransform.h"
#include "flow/game/GameDirector.h"
#include "flow/hud/GameSettingsButton.h"
#include "flow/hud/HudIgpus.h"
#include "flow/hud/HudTemplates.h"
#include "flow/hud/LeftHud.h"
#include "flow/hud/UIIgpuButton.h"
#include "flow/popups/GameWonPopup.h"
#include "flow/popups/ObjectivesPopup.h"
#include "flow/popups/OutOfMovesPopup.h"
#include "flow/popups/SettingsPopup.h"
#include "flow/tutorial/GameSceneTutorialUIManager.h"
#include "flow/tutorial/GameTutorialPopup.h"
#include "flow/ui/UIBlockerTemplate.h"
#include "foundation/logging/KeloLog.h"
#include "presentation/swatches/SwatchGrid.h"

// The templates are looked up once here, and the Open methods reuse them for each popup they
// queue.
GameSceneUIManager::GameSceneUIManager()
    : _outOfMovesPopupPrefab(UIBlockerTemplate::FromResource(OUT_OF_MOVES_POPUP)),
      _gameWonPopupPrefab(UIBlockerTemplate::FromResource(GAME_WON_POPUP)),
      _settingsPopupPrefab(UIBlockerTemplate::FromResource(SETTINGS_POPUP)),
      _objectivesPopupPrefab(UIBlockerTemplate::FromResource(OBJECTIVES_POPUP)),
      _tutorialPopupPrefab(UIBlockerTemplate::FromResource(GAME_TUTORIAL_POPUP)) {}

// Defined here, where GameSceneTutorialUIManager is a complete type; the header only declares it,
// and the unique_ptr needs the full type to delete it.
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
            // The pointer is passed on as it stands now; a later SetInventory does not reach the
            // buttons.
            button->SetInventory(_inventory);
        }
    }
    // Until this exists, locking and unlocking the HUD do nothing, so an input mode set earlier
    // has no effect on the locks.
    _tutorialUIManager = std::make_unique<GameSceneTutorialUIManager>(*this);
    WatchTutorialFromHintCells(gameDirector.Board());
}

// The hint cells cut the highlighted cells out of the tutorial's dimming only while a
// tutorial runs; they ask each time a hint is shown.
void GameSceneUIManager::WatchTutorialFromHintCells(GameBoard* board) {
    SwatchGrid* grid =
        board ? board->GetGameObject()->GetComponentInChildren<SwatchGrid>(true) : nullptr;
    if (!grid)
        return;
    // The grid keeps this callback, so it holds a Ref instead of a bare this: once the manager is
    // gone, the answer is false.
    engine::Ref<GameSceneUIManager> self(this);
    grid->tutorialInAction = [self] {
        GameSceneUIManager* manager = self.Get();
        return manager && manager->IsTutorialInAction();
    };
}

// Each control of the HUD with the mask its tutorial highlight switches on.
std::vector<TutorialHudDim::Target> GameSceneUIManager::HudDimTargets() const {
    std::vector<TutorialHudDim::Target> targets;
    // A round control is dimmed as a disc: a radius of half its size or more.
    constexpr float ROUND = 1.0e4f;
    auto add = [&targets](engine::Transform* control, engine::SpriteMask* highlight, float radius) {
        // Also filters out null: a button without an "Amount" child passes null here, the cast
        // stays null and no target is added.
        auto* rect = dynamic_cast<engine::RectTransform*>(control);
        if (!rect)
            return;
        TutorialHudDim::Target target;
        target.rect = rect;
        target.highlight = highlight;
        target.cornerRadius = radius;
        targets.push_back(target);
    };
    if (LeftHud* hud = _leftHud.Get()) {
        add(hud->GetTransform(), hud->SpriteMaskForTutorial(), HudTemplates::PANEL_CORNER_RADIUS);
        // The settings button has no highlight mask of its own, so its target carries null.
        if (GameSettingsButton* settings = hud->SettingsButton())
            add(settings->GetTransform(), nullptr, ROUND);
    }
    if (HudIgpus* igpus = _igpusHud.Get()) {
        for (UIIgpuButton* button : {igpus->ClawIgpuButton(), igpus->LaserGunIgpuButton()}) {
            if (!button)
                continue;
            // Button and badge are separate targets that share one mask, so a highlight that
            // switches the mask on covers both.
            add(button->GetTransform(), button->TutorialSpriteMask(), ROUND);
            // The count badge stands out over the button's edge.
            add(button->GetTransform()->Find("Amount"), button->TutorialSpriteMask(), ROUND);
        }
    }
    return targets;
}

bool GameSceneUIManager::IsTutorialInAction() {
    // Asks the popup queue on each call instead of keeping a flag, so nothing has to be reset when
    // the tutorial closes.
    return BlockerQueue().HasQueuedElementOfType<GameTutorialPopup>();
}

void GameSceneUIManager::OpenObjectivesPopup(Callback onClosedCallback) {
    auto values = std::make_shared<ObjectivesPopup::InitValues>();
    values->director = _gameDirector;
    values->closedAction = std::move(onClosedCallback);
    BlockerQueue().QueueBlockerFromPrefab(_objectivesPopupPrefab, std::move(values));
}

void GameSceneUIManager::OpenTutorialPopup(const std::vector<TutorialMove>& tutorialMoves,
                                           Callback tutorialFinishedAction) {
    auto values = std::make_shared<GameTutorialPopup::InitValues>();
    values->director = _gameDirector;
    values->tutorialMoves = tutorialMoves;
    values->tutorialFinishedAction = std::move(tutorialFinishedAction);
    values->tutorialUIManager = _tutorialUIManager.get();
    values->inventory = _inventory;
    // Copied, not moved, so the factory is still there for the next tutorial popup.
    values->strategyFactory = _tutorialStrategyFactory;
    // Collected when the popup is opened, so the targets match the HUD parts present at that
    // moment.
    values->hudDimTargets = HudDimTargets();
    BlockerQueue().QueueBlockerFromPrefab(_tutorialPopupPrefab, std::move(values));
}

void GameSceneUIManager::OpenOutOfMovesPopup() {
    auto values = std::make_shared<OutOfMovesPopup::InitValues>();
    values->director = _gameDirector;
    values->exitGameScene = ExitGameSceneAction();
    BlockerQueue().QueueBlockerFromPrefab(_outOfMovesPopupPrefab, std::move(values));
}

void GameSceneUIManager::OpenGameWonPopup() {
    auto values = std::make_shared<GameWonPopup::InitValues>();
    // The state is checked before the level info is read. Without a director or a game state the
    // popup gets -1, which is no valid level number.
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
    // Set before the callback runs, so a call that comes back in while the scene is being left
    // returns at once.
    _exited = true;
    if (_exitGameScene)
        _exitGameScene();
    else
        KeloLog::Log("UI", "No way home is set for the game scene");
}

IGamePopups::Callback GameSceneUIManager::ExitGameSceneAction() {
    // A popup can outlast this manager, so the callback checks the Ref when it runs instead of
    // relying on this.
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
        // Overlay and locks stay as the previous mode left them: an overlay shown for a power-up's
        // target remains up until PlayMode hides it.
        case GameInputMode::LockedMode:
            break;
        case GameInputMode::TutorialMode:
            // The overlay is not touched here or in NotInitialized; these two modes change the
            // locks alone.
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
    // The board can exist before its turn performer does, so that is tested before TurnPreformer
    // is called. Anything not there yet counts as no turn in progress.
    return board && board->HasTurnPreformer() && board->TurnPreformer().IsTurnInProgress();
}

void GameSceneUIManager::LockAllHudControls() {
    if (_tutorialUIManager)
        _tutorialUIManager->LockAllUIForTutorial();
}

void GameSceneUIManager::UnlockAllHudControls() {
    if (_tutorialUIManager)
        _tutorialUIManager->UnLockAllUIForTutorial();
}
