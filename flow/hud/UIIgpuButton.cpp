/*
 * Runs a power-up button as a small state machine on three state strings: the inventory's count
 * picks Normal or Disabled, and clicks swap Normal with Highlighted. Arming changes the board's
 * input mode and sets a static shared by the buttons, which is how one armed power-up holds the
 * others back. The type and the inventory have to be set before Start, which reads the count once
 * and then follows the inventory's change event until OnDestroy.
 */
#include "flow/hud/UIIgpuButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "flow/audio/AudioPlayer.h"
#include "flow/game/GameInputManager.h"
#include "flow/hud/AmountLabel.h"
#include "flow/tutorial/TutorialUIEventGateway.h"
#include "foundation/text/EnumUtils.h"
#include "home/IgpuInventory.h"

namespace {

// How much of its colour an empty power-up's icon keeps.
const engine::Color DISABLED_TINT(0.55f, 0.55f, 0.6f, 0.7f);

// Without an audio player the sound is skipped and the button works on.
void PlaySfx(AudioPlayer::SFX_IDs id) {
    if (AudioPlayer* audio = AudioPlayer::Instance())
        audio->PlaySFX(id);
}

}  // namespace

void UIIgpuButton::SetParts(AmountLabel* amountLabel, engine::GameObject* highlightRing,
                            engine::Graphic* icon, engine::SpriteMask* tutorialSpriteMask) {
    _amountLabel = amountLabel;
    _highlightRing = highlightRing;
    _icon = icon;
    // The colour the icon has now becomes the base for every later tint, so the icon must come
    // here in its full colour.
    if (icon)
        _iconColor = icon->GetColor();
    _tutorialSpriteMask = tutorialSpriteMask;
}

void UIIgpuButton::Start() {
    // Without the inventory the button has nothing to spend: it shows none and stays off.
    if (!_inventory) {
        UpdateAmount(0);
        return;
    }
    UpdateAmount(_inventory->GetIgpuNum(_igpuType));
    // The handler captures a bare `this`, so the subscription must not outlive the button;
    // OnDestroy removes it through the handle kept here.
    _inventorySubscription = _inventory->IgpuInventoryChanged().Add(
        [this](IGPUType type, int amount) { OnIgpuInventoryChanged(type, amount); });
}

void UIIgpuButton::OnDestroy() {
    if (_inventory)
        _inventory->IgpuInventoryChanged().Remove(_inventorySubscription);
    ButtonBehaviour::OnDestroy();
}

void UIIgpuButton::OnIgpuInventoryChanged(IGPUType igpuType, int newAmount) {
    // The event carries the type that changed, so changes of other power-ups are dropped here and
    // do not end this one's arming.
    if (igpuType == _igpuType)
        UpdateAmount(newAmount);
}

void UIIgpuButton::UpdateAmount(int amount) {
    if (AmountLabel* label = _amountLabel.Get())
        label->SetAmount(amount);
    SetButtonState(amount != 0 ? BTN_STATE_NORMAL : BTN_STATE_DISABLED);
    // A changed count (spending the armed power-up among others) ends the arming.
    igpuTypeCurrentlyActivated = IGPUType::None;
}

void UIIgpuButton::SetButtonState(const std::string& newState) {
    // The text is stored before it is checked. An unknown one still hides the ring and restores
    // the icon's full colour; only the interactable flag keeps its last value.
    _currentAnimatorState = newState;
    engine::Button* button = ButtonInstance();
    const bool highlighted = newState == BTN_STATE_HIGHLIGHTED;
    const bool disabled = newState == BTN_STATE_DISABLED;
    if (button && (newState == BTN_STATE_NORMAL || highlighted || disabled))
        button->SetInteractable(!disabled);
    if (engine::GameObject* ring = _highlightRing.Get())
        ring->SetActive(highlighted);
    // Tints from the kept colour, not from the icon's present one, so repeated Disabled calls do
    // not darken it further.
    if (engine::Graphic* icon = _icon.Get())
        icon->SetColor(disabled ? _iconColor * DISABLED_TINT : _iconColor);
}

void UIIgpuButton::OnButtonClicked() {
    if ((_inputManager && _inputManager->CurrentInputMode() == GameInputMode::LockedMode) ||
        _lockedForTutorial)
        return;
    // Every click the board does not refuse, before arming is looked at: a tutorial step
    // learns that the player pressed the button it pointed at.
    TutorialUIEventGateway::FireTutorialUIClickedEvent(this);
    // While another type is armed the click ends here. The button's own type passes, which lets a
    // second click reach the disarming branch below.
    if (igpuTypeCurrentlyActivated != IGPUType::None && igpuTypeCurrentlyActivated != _igpuType)
        return;
    if (_currentAnimatorState == BTN_STATE_NORMAL) {
        SetButtonState(BTN_STATE_HIGHLIGHTED);
        ActivateIgpu();
    } else if (_currentAnimatorState == BTN_STATE_HIGHLIGHTED) {
        SetButtonState(BTN_STATE_NORMAL);
        DeactivateIgpu();
    }
}

void UIIgpuButton::ActivateIgpu() {
    switch (_igpuType) {
        case IGPUType::LaserGun:
            SetInputMode(GameInputMode::IgpuLaserGunSelectionMode);
            PlaySfx(AudioPlayer::SFX_IDs::RaygunIGPU_Activate);
            break;
        case IGPUType::Claw:
            SetInputMode(GameInputMode::IgpuClawSelectionMode);
            PlaySfx(AudioPlayer::SFX_IDs::ClawIGPU_Activate);
            break;
        default:
            engine::Log::Info("[#Tobin] Nice try! But " +
                              KeloUtilities::EnumUtils::ToString(_igpuType) +
                              " is not yet implemented.");
            break;
    }
    igpuTypeCurrentlyActivated = _igpuType;
}

void UIIgpuButton::DeactivateIgpu() {
    // Every type but Claw shares the ray gun's sound.
    PlaySfx(_igpuType == IGPUType::Claw ? AudioPlayer::SFX_IDs::ClawIGPU_Deactivate
                                        : AudioPlayer::SFX_IDs::RaygunIGPU_Deactivate);
    // Goes straight to PlayMode; the mode from before the arming is not remembered.
    SetInputMode(GameInputMode::PlayMode);
    igpuTypeCurrentlyActivated = IGPUType::None;
}

void UIIgpuButton::SetInputMode(GameInputMode mode) {
    if (_inputManager)
        _inputManager->SetCurrentInputMode(mode);
}

void UIIgpuButton::HighlightForTutorial() {
    if (engine::SpriteMask* mask = _tutorialSpriteMask.Get())
        mask->SetEnabled(true);
}

void UIIgpuButton::UnHighlightForTutorial() {
    if (engine::SpriteMask* mask = _tutorialSpriteMask.Get())
        mask->SetEnabled(false);
}
