/*
 * Records the button's interactable state in Awake, restores it on each enable, and on a click
 * optionally locks the button before playing the click sound.
 */
#include "flow/widgets/OneShotButton.h"

#include "flow/audio/AudioPlayer.h"

void OneShotButton::Awake() {
    ButtonBehaviour::Awake();
    // Without a button the field keeps its default of true.
    if (engine::Button* button = ButtonInstance())
        startInteractable = button->Interactable();
}

void OneShotButton::OnEnable() {
    SetInteractable(startInteractable);
}

void OneShotButton::Lock() {
    SetInteractable(false);
}

void OneShotButton::Unlock() {
    SetInteractable(true);
}

void OneShotButton::SetInteractable(bool interactable) {
    if (engine::Button* button = ButtonInstance())
        button->SetInteractable(interactable);
}

void OneShotButton::OnButtonClicked() {
    if (autoLock)
        Lock();
    if (AudioPlayer* player = AudioPlayer::Instance())
        player->PlaySFX(AudioPlayer::SFX_IDs::Button_Click);
}
