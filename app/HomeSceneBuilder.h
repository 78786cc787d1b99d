#pragma once

#include "flow/scenes/SceneContext.h"

namespace engine {
class Scene;
}

// The home scene: one page per world with its diorama stages in world space,
// the pager over them, the world's title and the play button.
class HomeSceneBuilder {
public:
    // Pixels of the diorama art per world unit: a page's art is 22 units wide.
    static constexpr float DIORAMA_PIXELS_PER_UNIT = 50.0f;
    static constexpr int STAGE_COUNT = 5;
    // The camera shows one page's width (the mask's), whatever the screen's height.
    static constexpr float VIEW_WORLD_WIDTH = 22.0f;

    static void Build(engine::Scene& scene, const SceneContext& context);
};
