#pragma once

namespace engine {
class Scene;
}

// What the window shows until the game's own scenes exist: a few coloured
// sprites on a panel, a moving glint clipped to the panel and a mesh strip,
// so a build can be seen to draw, animate, mask and blend.
class PlaceholderScene {
public:
    static constexpr const char* NAME = "PlaceholderScene";

    static void Register();
    static void Build(engine::Scene& scene);
};
