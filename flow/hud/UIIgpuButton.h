#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "flow/game/GameInputMode.h"
#include "flow/ui/ITutorialHighlightable.h"
#include "flow/ui/ITutorialLockable.h"
#include "flow/widgets/ButtonBehaviour.h"
#include "home/IGPUType.h"

namespace engine {
class GameObject;
class Graphic;
class SpriteMask;
}  // namespace engine

class AmountLabel;
class GameInputManager;
class IgpuInventory;

// A power-up button of the game screen (claw or laser gun) with its count. A click arms
// the power-up (the board then waits for a target), a second click disarms it; at most
// one power-up is armed at a time, and a change of the count ends the arming.
class UIIgpuButton : public ButtonBehaviour,
                     public ITutorialHighlightable,
                     public ITutorialLockable {
public:
    static constexpr const char* BTN_STATE_NORMAL = "Normal";
    static constexpr const char* BTN_STATE_HIGHLIGHTED = "Highlighted";
    static constexpr const char* BTN_STATE_DISABLED = "Disabled";

    // The power-up that is armed, shared by both buttons and read by the settings
    // button; None at process start.
    static inline IGPUType igpuTypeCurrentlyActivated = IGPUType::None;

    void SetIgpuType(IGPUType type) { _igpuType = type; }
    IGPUType GetIgpuType() const { return _igpuType; }
    // The parts the states show with: the count badge, the ring shown while armed, the
    // icon (greyed while empty) and the mask a tutorial step opens over the button.
    void SetParts(AmountLabel* amountLabel, engine::GameObject* highlightRing,
                  engine::Graphic* icon, engine::SpriteMask* tutorialSpriteMask);
    // The process's power-up counts; the button follows them from its first frame.
    void SetInventory(IgpuInventory* inventory) { _inventory = inventory; }
    // The game scene's input mode, which arming changes and a locked board refuses.
    void SetInputManager(GameInputManager* inputManager) { _inputManager = inputManager; }

    void UpdateAmount(int amount);
    // "Normal" and "Highlighted" take clicks, "Disabled" does not; another text changes
    // no interactability.
    void SetButtonState(const std::string& newState);
    const std::string& CurrentState() const { return _currentAnimatorState; }
    void ActivateIgpu();
    void DeactivateIgpu();
    void OnButtonClicked() override;
    void OnIgpuInventoryChanged(IGPUType igpuType, int newAmount);

    void HighlightForTutorial() override;
    void UnHighlightForTutorial() override;
    void LockForTutorial() override { _lockedForTutorial = true; }
    void UnLockForTutorial() override { _lockedForTutorial = false; }
    bool IsLockedForTutorial() const { return _lockedForTutorial; }
    // On while a tutorial step points at the button; null when the template has none.
    engine::SpriteMask* TutorialSpriteMask() const { return _tutorialSpriteMask.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetInputMode(GameInputMode mode);

    std::string _currentAnimatorState;
    bool _lockedForTutorial = false;
    IGPUType _igpuType = IGPUType::None;
    engine::Ref<AmountLabel> _amountLabel;
    engine::Ref<engine::GameObject> _highlightRing;
    engine::Ref<engine::Graphic> _icon;
    engine::Ref<engine::SpriteMask> _tutorialSpriteMask;
    engine::Color _iconColor = engine::Color::White();
    IgpuInventory* _inventory = nullptr;
    GameInputManager* _inputManager = nullptr;
    engine::EventHandle _inventorySubscription = 0;
};
