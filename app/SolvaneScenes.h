#pragma once

#include "flow/scenes/SceneContext.h"

// Registers the game's scenes with the engine: the init scene the app opens
// first, the loading scene that covers every switch, the game scene and the
// home scene. Each is built with the context it is given.
class SolvaneScenes {
public:
    static void Register(const SceneContext& context);
};
