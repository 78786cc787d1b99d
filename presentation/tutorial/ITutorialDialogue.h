#pragma once

class GameDirector;
class GameSceneTutorialUIManager;

// What a tutorial step's presentation asks of the window that shows the step: the
// window's and the dimming overlay's animations, the end of the step, and the game the
// step is played in. The dialogue window is the one implementation; tests use a
// recording one.
class ITutorialDialogue {
public:
    virtual ~ITutorialDialogue() = default;

    virtual void AnimateWindowOut() = 0;
    virtual void AnimateOverlayIn() = 0;
    virtual void AnimateOverlayOut() = 0;
    // Ends the step; a strategy calls it exactly once.
    virtual void Exit() = 0;

    virtual GameDirector& Director() = 0;
    // The game scene's map of tutorial controls; null when the scene has no HUD.
    virtual GameSceneTutorialUIManager* TutorialUIManager() = 0;
};
