#pragma once

#include "flow/widgets/ButtonBehaviour.h"

// A button that can lock itself on its first click (autoLock) and plays the
// click sound. Enabling its object gives it back the interactable state it
// woke with, so a button locked on its last visit is pressable again.
class OneShotButton : public ButtonBehaviour {
public:
    bool autoLock = false;

    // Not interactable / interactable.
    void Lock();
    void Unlock();
    bool StartInteractable() const { return _startInteractable; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnButtonClicked() override;

private:
    bool _startInteractable = true;
};
