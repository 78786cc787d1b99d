#pragma once

#include "flow/widgets/ButtonBehaviour.h"

// A button that can lock itself after one click, and clicks audibly. Whenever
// its object is enabled it takes back the interactable state it woke with: a
// button locked by its click is unlocked, one that woke locked stays locked
// until Unlock.
class OneShotButton : public ButtonBehaviour {
public:
    bool AutoLock() const { return autoLock; }
    void SetAutoLock(bool lock) { autoLock = lock; }

    void Lock();
    void Unlock();

protected:
    void OnButtonClicked() override;

    void Awake() override;
    void OnEnable() override;

private:
    void SetInteractable(bool interactable);

    bool autoLock = false;
    bool startInteractable = true;
};
