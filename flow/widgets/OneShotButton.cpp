#include "flow/widgets/OneShotButton.h"

#include "engine/ui/Button.h"
#include "flow/audio/AudioPlayer.h"

void OneShotButton::Awake() {
    ButtonBehaviour::Awake();
    if (engine::Button* button = ButtonInstance())
        _startInteractable = button->Interactable();
}

void OneShotButton::OnEnable() {
    if (engine::Button* button = ButtonInstance())
        button->SetInteractable(_startInteractable);
}

void OneShotButton::Lock() {
    if (engine::Button* button = ButtonInstance())
        button->SetInteractable(false);
}

void OneShotButton::Unlock() {
    if (engine::Button* button = ButtonInstance())
        button->SetInteractable(true);
}

void OneShotButton::OnButtonClicked() {
    if (autoLock)
        Lock();
    if (AudioPlayer* audio = AudioPlayer::Instance())
        audio->PlaySFX(AudioPlayer::SFX_IDs::Button_Click);
}
