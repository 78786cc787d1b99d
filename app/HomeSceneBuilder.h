#pragma once

#include "flow/scenes/SceneContext.h"

namespace engine {
class Scene;
}

// The home scene: one page per world with its diorama stages in world space,
// the pager over them, the world's title, the task bar and the play button.
class HomeSceneBuilder {
public:
    // Pixels of the diorama art per world unit: a page's art is 22 units wide.
    static constexpr float DIORAMA_PIXELS_PER_UNIT = 50.0f;
    static constexpr int STAGE_COUNT = 5;
    // The camera shows one page's width (the mask's), whatever the screen's height.
    static constexpr float VIEW_WORLD_WIDTH = 22.0f;
    // The task bar: above the play button, in canvas units from the screen's bottom edge.
    static constexpr float TASK_BAR_WIDTH = 1000.0f;
    static constexpr float TASK_BAR_Y = 440.0f;
    static constexpr const char* OVERLAY_ANIMATION = "Animations/UI/PopupBackdrop";
    static constexpr const char* TOOL_TIP_SPRITE = "Sprites/Tasks/ToolTip";

    static void Build(engine::Scene& scene, const SceneContext& context);
};
