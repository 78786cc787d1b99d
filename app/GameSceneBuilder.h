#pragma once

#include "flow/scenes/SceneContext.h"

namespace engine {
class Scene;
}

// The game scene: its camera, the board's container, the HUD with its popup
// queue, and the root that builds and runs the game of the next saga level.
class GameSceneBuilder {
public:
    // The camera shows this many world units across, so a board of 9 columns
    // fits with a margin whatever the screen's height.
    static constexpr float VIEW_WORLD_WIDTH = 10.4f;
    // The board sits below the screen's middle, leaving room for the HUD.
    static constexpr float BOARD_Y = -1.2f;

    static void Build(engine::Scene& scene, const SceneContext& context);
};
