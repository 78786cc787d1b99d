#pragma once

namespace engine {
class Scene;
}

// The transition scene added on top of whatever is shown: a panel that fades
// in over the screen (its reveal), holds until told it may hide ("CanHide"),
// then fades out (its hide). It covers and blocks the screen meanwhile.
class LoadingSceneBuilder {
public:
    static constexpr float REVEAL_SECONDS = 0.35f;
    static constexpr float HIDE_SECONDS = 0.35f;
    static constexpr const char* REVEAL_STATE = "Reveal";
    static constexpr const char* COVERED_STATE = "Covered";
    static constexpr const char* HIDE_STATE = "Hide";
    static constexpr const char* DONE_STATE = "Done";

    static void Build(engine::Scene& scene);
};
