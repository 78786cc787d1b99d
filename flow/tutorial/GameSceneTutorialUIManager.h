#pragma once

#include <array>
#include <map>

#include "board/level/TutorialMove.h"

class GameSceneUIManager;
class ITutorialHighlightable;
class ITutorialLockable;

// Which HUD control a tutorial step points at or unlocks, by the step's highlight
// category. One per game scene, made by the HUD manager once its HUD is set up; the
// controls belong to the HUD, so the maps are filled when this is made.
class GameSceneTutorialUIManager {
public:
    explicit GameSceneTutorialUIManager(GameSceneUIManager& gameSceneUIManager);

    // The control of the category, or null for a category without one.
    ITutorialHighlightable* GetTutorialHighlightable(
        TutorialMove::HighlightCategory category) const;
    ITutorialLockable* GetTutorialLockable(TutorialMove::HighlightCategory category) const;

    // Every lockable control: the power-up buttons and the settings button.
    void LockAllUIForTutorial();
    void UnLockAllUIForTutorial();

private:
    template <typename T>
    static T* Find(const std::map<TutorialMove::HighlightCategory, T*>& map,
                   TutorialMove::HighlightCategory category);

    GameSceneUIManager& _gameSceneUIManager;
    std::map<TutorialMove::HighlightCategory, ITutorialHighlightable*> _highlitablesDict;
    std::map<TutorialMove::HighlightCategory, ITutorialLockable*> _lockablesDict;
    std::array<ITutorialLockable*, 1> _extraLockables{};
};
