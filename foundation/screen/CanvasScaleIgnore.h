#pragma once

#include "engine/core/Behaviour.h"

// Cancels the scale of the canvas scaler's object above it (or on its own object), so its
// content keeps its authored size whatever the canvas scale.
class CanvasScaleIgnore : public engine::Behaviour {
protected:
    void OnEnable() override;
};
