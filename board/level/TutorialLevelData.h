#pragma once

#include <vector>

#include "board/level/LevelDataExtension.h"
#include "board/level/TutorialMove.h"

// A level's tutorial: its steps in order.
class TutorialLevelData final : public LevelDataExtension {
public:
    LevelDataExtensionType ExtensionType() const override {
        return LevelDataExtensionType::Tutorial;
    }

    // True when there is at least one step: the game then runs the tutorial before play.
    bool HasContent() const { return !tutorialMoves.empty(); }

    // Stored with the level; the game keeps its step position elsewhere.
    int CurrentTutorialMoveIndex() const { return _currentTutorialMoveIndex; }
    void SetCurrentTutorialMoveIndex(int index) { _currentTutorialMoveIndex = index; }

    friend bool operator==(const TutorialLevelData& a, const TutorialLevelData& b) {
        return a.tutorialMoves == b.tutorialMoves &&
               a._currentTutorialMoveIndex == b._currentTutorialMoveIndex;
    }

    std::vector<TutorialMove> tutorialMoves;

private:
    int _currentTutorialMoveIndex = 0;
};
