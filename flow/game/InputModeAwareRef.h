#pragma once

#include "flow/game/ComponentInterfaceRef.h"
#include "flow/game/IInputModeAware.h"

// A listener of the game's input mode (the board, its input manager, the UI manager).
using InputModeAwareRef = ComponentInterfaceRef<IInputModeAware>;
