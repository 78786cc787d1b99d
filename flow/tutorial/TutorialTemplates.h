#pragma once

// The tutorial's templates: the tutorial popup with its dialogue window, and the world
// overlay that dims the board around the cells a step points at.
class TutorialTemplates {
public:
    TutorialTemplates() = delete;

    static constexpr const char* GAME_TUTORIAL_POPUP = "Prefabs/UI/Game/Popups/GameTutorialPopup";
    static constexpr const char* TUTORIAL_OVERLAY = "Prefabs/Gameplay/TutorialOverlay";
    static constexpr const char* WINDOW_FROM_TOP_ANIMATION = "Animations/UI/TutorialWindowFromTop";
    static constexpr const char* WINDOW_FROM_BOTTOM_ANIMATION =
        "Animations/UI/TutorialWindowFromBottom";
    static constexpr const char* OVERLAY_ANIMATION = "Animations/UI/TutorialOverlay";
    static constexpr const char* HUD_DIM_ANIMATION = "Animations/UI/TutorialHudDim";
    // Over the board's davi, tiles and hint outline, under its effects.
    static constexpr int OVERLAY_SORTING_ORDER = 4;

    static void Register();
};
