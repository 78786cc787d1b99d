#pragma once

#include "flow/scenes/SceneContext.h"

namespace engine {
class Scene;
}

// The first scene: a plain backdrop (the loading screen fades in over it at
// once) and the root that starts the game's services and picks where the
// player goes.
class InitSceneBuilder {
public:
    static void Build(engine::Scene& scene, const SceneContext& context);
};
