/*
 * Switches the cell's flash, activating the animator's object before starting it and stopping it
 * before deactivating the object; without an animator both calls do nothing.
 */
#include "presentation/background/BoardGridCellVisual.h"

#include "engine/core/GameObject.h"

void BoardGridCellVisual::TurnOnHintsVisuals() {
    RenderPingPongColorAnimator* animator = _hintPingPong.Get();
    if (!animator)
        return;
    animator->GetGameObject()->SetActive(true);
    animator->StartFlash();
}

void BoardGridCellVisual::TurnOffHintVisuals() {
    RenderPingPongColorAnimator* animator = _hintPingPong.Get();
    if (!animator)
        return;
    animator->StopFlash(true);
    animator->GetGameObject()->SetActive(false);
}
