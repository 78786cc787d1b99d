#pragma once

// The game scene's popup templates, registered under the resource paths the game scene's
// UI manager opens them by.
class PopupTemplates {
public:
    PopupTemplates() = delete;

    static constexpr const char* PANEL_ANIMATION = "Animations/UI/PopupPanel";
    static constexpr const char* BACKDROP_ANIMATION = "Animations/UI/PopupBackdrop";

    static void Register();
};
