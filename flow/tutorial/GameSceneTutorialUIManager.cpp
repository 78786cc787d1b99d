/*
 * Looks up the tutorial's HUD controls once, in the constructor, and then answers from its tables.
 * One map serves highlighting and one serves locking, both keyed by highlight category, while
 * lockable controls without a category sit in a separate array. The pointers are borrowed from the
 * HUD and are not refreshed, so the HUD must be set up first and outlive this object.
 */
#include "flow/tutorial/GameSceneTutorialUIManager.h"

#include "flow/hud/GameSceneUIManager.h"
#include "flow/hud/GameSettingsButton.h"
#include "flow/hud/HudIgpus.h"
#include "flow/hud/LeftHud.h"
#include "flow/hud/UIIgpuButton.h"

using Category = TutorialMove::HighlightCategory;

GameSceneTutorialUIManager::GameSceneTutorialUIManager(GameSceneUIManager& gameSceneUIManager)
    : _gameSceneUIManager(gameSceneUIManager) {
    LeftHud* leftHud = _gameSceneUIManager.GetLeftHud();
    HudIgpus* igpus = _gameSceneUIManager.IgpusHud();
    UIIgpuButton* claw = igpus ? igpus->ClawIgpuButton() : nullptr;
    UIIgpuButton* laserGun = igpus ? igpus->LaserGunIgpuButton() : nullptr;

    // A missing HUD part is stored as null, not left out. The goal HUD can be highlighted but is
    // not among the lockable controls.
    _highlitablesDict[Category::GoalHUD] = leftHud;
    _highlitablesDict[Category::IGPU_Claw] = claw;
    _highlitablesDict[Category::IGPU_LaserGun] = laserGun;
    _lockablesDict[Category::IGPU_Claw] = claw;
    _lockablesDict[Category::IGPU_LaserGun] = laserGun;
    _extraLockables[0] = leftHud ? leftHud->SettingsButton() : nullptr;
}

// A category without an entry and one whose control is missing both give null, so callers need a
// single check.
template <typename T>
T* GameSceneTutorialUIManager::Find(const std::map<Category, T*>& map, Category category) {
    auto it = map.find(category);
    return it == map.end() ? nullptr : it->second;
}

ITutorialHighlightable* GameSceneTutorialUIManager::GetTutorialHighlightable(
    Category category) const {
    return Find(_highlitablesDict, category);
}

ITutorialLockable* GameSceneTutorialUIManager::GetTutorialLockable(Category category) const {
    return Find(_lockablesDict, category);
}

// Walks both the map and the extra array; a lockable control added to neither stays usable during
// the tutorial.
void GameSceneTutorialUIManager::LockAllUIForTutorial() {
    for (auto& [category, lockable] : _lockablesDict)
        if (lockable)
            lockable->LockForTutorial();
    for (ITutorialLockable* lockable : _extraLockables)
        if (lockable)
            lockable->LockForTutorial();
}

void GameSceneTutorialUIManager::UnLockAllUIForTutorial() {
    for (auto& [category, lockable] : _lockablesDict)
        if (lockable)
            lockable->UnLockForTutorial();
    for (ITutorialLockable* lockable : _extraLockables)
        if (lockable)
            lockable->UnLockForTutorial();
}
