#pragma once

class HudGoals;
namespace engine {
class RectTransform;
}

// The game screen's HUD templates, registered under their resource paths.
class HudTemplates {
public:
    HudTemplates() = delete;

    // The whole HUD: a screen-covering canvas with the level panel (level, moves, goals),
    // the settings button and the two power-up buttons, and the popup root.
    static constexpr const char* GAME_SCENE_UI = "Prefabs/UI/Game/GameSceneUI";
    static constexpr const char* GOAL_DISPLAY = "Prefabs/UI/Game/GoalDisplay";
    static constexpr const char* GOAL_DIVIDER = "Prefabs/UI/Game/GoalDivider";
    // The dimming behind the board while a power-up waits for its target: a world-space
    // sprite under the board's sorting orders.
    static constexpr const char* OVERLAY_BEHIND_GAME_BOARD =
        "Prefabs/UI/Game/OverlayBehindGameBoard";

    static constexpr const char* SPRITE_FOLDER = "Sprites/UI/";
    // The corners of the level panel across the top.
    static constexpr float PANEL_CORNER_RADIUS = 34.0f;

    // The HUD's templates and the game's popups.
    static void Register();

    // Makes `row` a centred row of goal displays (the HUD's and the objectives popup's).
    static HudGoals* AddGoalRow(engine::RectTransform* row);
};
