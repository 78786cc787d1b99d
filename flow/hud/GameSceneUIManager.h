#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "flow/game/IInputModeAware.h"

namespace engine {
class GameObject;
}

class GameDirector;
class HudIgpus;
class IgpuInventory;
class LeftHud;

// The game scene's UI manager: it sets the HUD up for the director's game, reacts to the
// input modes (the dimming overlay behind the board while a power-up waits for its target,
// the HUD's locks during tutorial steps) and opens the game's popups.
class GameSceneUIManager : public engine::Behaviour, public IInputModeAware {
public:
    void SetHud(LeftHud* leftHud, HudIgpus* igpusHud);
    void SetOverlayBehindGameBoard(engine::GameObject* overlay);
    // The process's power-up counts, shown by the power-up buttons.
    void SetInventory(IgpuInventory* inventory) { _inventory = inventory; }

    // Called by the director once the board is populated: level text, moves and goals,
    // and the power-up buttons bound to the game's input manager.
    void Initialize(GameDirector& gameDirector);
    GameDirector* Director() const { return _gameDirector; }

    void OpenSettingsPopup();

    void SetInputMode(GameInputMode mode) override;
    void ToggleOverlayBehindGameBoard(bool shouldShow);

    // Whether the board is resolving a turn (the settings button waits for it).
    bool IsTurnInProgress() const;

    // Every control of the HUD a tutorial step can lock.
    void LockAllHudControls();
    void UnlockAllHudControls();

    LeftHud* GetLeftHud() const { return _leftHud.Get(); }
    HudIgpus* IgpusHud() const { return _igpusHud.Get(); }

private:
    engine::Ref<LeftHud> _leftHud;
    engine::Ref<HudIgpus> _igpusHud;
    engine::Ref<engine::GameObject> _overlayBehindGameBoard;
    IgpuInventory* _inventory = nullptr;
    GameDirector* _gameDirector = nullptr;
};
