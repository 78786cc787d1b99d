#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "flow/game/IGamePopups.h"
#include "flow/game/IInputModeAware.h"
#include "flow/tutorial/TutorialHudDim.h"
#include "flow/ui/UIManager.h"

namespace engine {
class GameObject;
}

class GameBoard;
class GameDirector;
class GameSceneTutorialUIManager;
class HudIgpus;
class IgpuInventory;
class LeftHud;
class TutorialPresentationStrategy;
class UIBlockerTemplate;

// The game scene's UI manager: it sets the HUD up for the director's game, opens the
// game's popups through the scene's popup queue, reacts to the input modes (the dimming
// overlay behind the board while a power-up waits for its target, the HUD's locks during
// tutorial steps) and leads the way home when a popup ends the game.
class GameSceneUIManager : public UIManager, public IInputModeAware, public IGamePopups {
public:
    static constexpr const char* OBJECTIVES_POPUP = "Prefabs/UI/Game/Popups/ObjectivesPopup";
    static constexpr const char* OUT_OF_MOVES_POPUP = "Prefabs/UI/Game/Popups/OutOfMovesPopup";
    static constexpr const char* GAME_WON_POPUP = "Prefabs/UI/Game/Popups/GameWonPopup";
    static constexpr const char* SETTINGS_POPUP = "Prefabs/UI/Game/Popups/SettingsPopup";
    static constexpr const char* GAME_TUTORIAL_POPUP = "Prefabs/UI/Game/Popups/GameTutorialPopup";

    GameSceneUIManager();
    ~GameSceneUIManager() override;

    void SetHud(LeftHud* leftHud, HudIgpus* igpusHud);
    void SetOverlayBehindGameBoard(engine::GameObject* overlay);
    // The process's power-up counts, shown by the power-up buttons.
    void SetInventory(IgpuInventory* inventory) { _inventory = inventory; }
    // How the game scene is left for home (the scene's navigation). The result popups and
    // the settings popup's exit go through ExitGameScene.
    void SetExitGameScene(std::function<void()> exitGameScene) {
        _exitGameScene = std::move(exitGameScene);
    }

    // Called by the director once the board is populated: level text, moves and goals,
    // the power-up buttons bound to the game's input manager, the map of the controls
    // tutorial steps point at, and the board's hint cells told when a tutorial runs.
    void Initialize(GameDirector& gameDirector) override;
    GameDirector* Director() const { return _gameDirector; }

    void OpenObjectivesPopup(Callback onClosedCallback) override;
    // Queues the tutorial popup with the steps; the action runs once it has animated out.
    void OpenTutorialPopup(const std::vector<TutorialMove>& tutorialMoves,
                           Callback tutorialFinishedAction) override;
    void OpenOutOfMovesPopup() override;
    void OpenGameWonPopup() override;
    void OpenSettingsPopup();

    // Leaves for home once: the first call goes, later ones (a second popup's timer, a
    // step delayed past the scene) do nothing. Without a way home it only logs.
    void ExitGameScene();
    // A callback for a popup that leads home while this manager lives, and does nothing
    // once its scene is gone.
    Callback ExitGameSceneAction();

    void SetInputMode(GameInputMode mode) override;
    void ToggleOverlayBehindGameBoard(bool shouldShow);

    // Whether the board is resolving a turn (the settings button waits for it).
    bool IsTurnInProgress() const;

    // Every control of the HUD a tutorial step can lock.
    void LockAllHudControls();
    void UnlockAllHudControls();
    // Whether the tutorial popup is shown or waiting.
    bool IsTutorialInAction();
    // The strategies tutorial steps are shown with (tests); the window's own table when
    // not set.
    void SetTutorialStrategyFactory(std::function<std::unique_ptr<TutorialPresentationStrategy>(
                                        TutorialMove::HighlightCategory)>
                                        factory) {
        _tutorialStrategyFactory = std::move(factory);
    }
    // Made by Initialize; null before.
    GameSceneTutorialUIManager* TutorialUIManager() const { return _tutorialUIManager.get(); }

    LeftHud* GetLeftHud() const { return _leftHud.Get(); }
    HudIgpus* IgpusHud() const { return _igpusHud.Get(); }

private:
    void WatchTutorialFromHintCells(GameBoard* board);
    std::vector<TutorialHudDim::Target> HudDimTargets() const;

    std::shared_ptr<UIBlockerTemplate> _outOfMovesPopupPrefab;
    std::shared_ptr<UIBlockerTemplate> _gameWonPopupPrefab;
    std::shared_ptr<UIBlockerTemplate> _settingsPopupPrefab;
    std::shared_ptr<UIBlockerTemplate> _objectivesPopupPrefab;
    std::shared_ptr<UIBlockerTemplate> _tutorialPopupPrefab;
    std::unique_ptr<GameSceneTutorialUIManager> _tutorialUIManager;
    std::function<std::unique_ptr<TutorialPresentationStrategy>(TutorialMove::HighlightCategory)>
        _tutorialStrategyFactory;
    engine::Ref<LeftHud> _leftHud;
    engine::Ref<HudIgpus> _igpusHud;
    engine::Ref<engine::GameObject> _overlayBehindGameBoard;
    IgpuInventory* _inventory = nullptr;
    GameDirector* _gameDirector = nullptr;
    std::function<void()> _exitGameScene;
    bool _exited = false;
};
