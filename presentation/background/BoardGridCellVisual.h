#pragma once

#include "commands/motion/RenderPingPongColorAnimator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The grid cell under one playable board cell; it flashes while a hinted move
// includes its cell.
class BoardGridCellVisual : public engine::Component {
public:
    engine::Ref<RenderPingPongColorAnimator> _hintPingPong;

    void TurnOnHintsVisuals();
    void TurnOffHintVisuals();
};
