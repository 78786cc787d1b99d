#pragma once

namespace engine {
class Scene;
}

// Lays out the analytics demo: a title, the keychain label and one rounded
// button per operation of VexloDemo, in two columns.
class VexloDemoSceneBuilder {
public:
    static constexpr const char* SCENE_NAME = "VexloDemo";

    static void Build(engine::Scene& scene);
};
