/*
 * Keeps the claw and laser gun buttons built for the HUD.
 */
#include "flow/hud/HudIgpus.h"

#include "flow/hud/UIIgpuButton.h"

void HudIgpus::SetButtons(UIIgpuButton* clawIgpuButton, UIIgpuButton* laserGunIgpuButton) {
    _clawIgpuButton = clawIgpuButton;
    _laserGunIgpuButton = laserGunIgpuButton;
}
