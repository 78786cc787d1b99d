#pragma once

#include "flow/game/GameInputMode.h"

// A part of the game screen that reacts to the input mode: the board (it highlights what a
// power-up can target), the board's input manager (it picks its handler) and the game's UI
// manager (overlay and HUD locks). GameInputManager tells each of them on every set.
class IInputModeAware {
public:
    virtual ~IInputModeAware() = default;
    virtual void SetInputMode(GameInputMode mode) = 0;
};
