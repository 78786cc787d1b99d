/*
 * Gives other code access to the claw and laser gun buttons through weak handles; SetButtons has
 * to run first, since the getters only read those handles.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class UIIgpuButton;

// The game screen's two power-up buttons.
class HudIgpus : public engine::Behaviour {
public:
    void SetButtons(UIIgpuButton* clawIgpuButton, UIIgpuButton* laserGunIgpuButton);
    UIIgpuButton* ClawIgpuButton() const { return _clawIgpuButton.Get(); }
    UIIgpuButton* LaserGunIgpuButton() const { return _laserGunIgpuButton.Get(); }

private:
    engine::Ref<UIIgpuButton> _clawIgpuButton;
    engine::Ref<UIIgpuButton> _laserGunIgpuButton;
};
