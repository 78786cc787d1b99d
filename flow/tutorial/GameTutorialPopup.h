#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "board/level/TutorialMove.h"
#include "commands/queue/CommandQueue.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "flow/tutorial/DialogueWindow.h"
#include "flow/ui/UIBlockerInitValues.h"
#include "flow/ui/UIPopup.h"

class GameDirector;
class GameSceneTutorialUIManager;
class IgpuInventory;

// What the tutorial popup is opened with: the game, its steps and what runs once the
// popup has animated out after the last step. The map of tutorial controls and the
// inventory are the HUD manager's, handed on to the window.
class GameTutorialPopupInitValues : public UIBlockerInitValues {
public:
    GameDirector* director = nullptr;
    std::vector<TutorialMove> tutorialMoves;
    std::function<void()> tutorialFinishedAction;
    GameSceneTutorialUIManager* tutorialUIManager = nullptr;
    IgpuInventory* inventory = nullptr;
    // The HUD's controls the tutorial's dimming covers.
    std::vector<TutorialHudDim::Target> hudDimTargets;
    // The strategies the steps are shown with; the window's own table when empty.
    DialogueWindow::StrategyFactory strategyFactory;
};

// Plays a level's tutorial: its steps one after the other in the dialogue window, each
// opening when the one before has ended; after the last a short pause, then the popup
// animates out and the finished action starts play.
class GameTutorialPopup : public UIPopupOf<GameTutorialPopupInitValues> {
public:
    using InitValues = GameTutorialPopupInitValues;
    // The pause between the last step's end and the popup's exit.
    static constexpr float FINISH_WAIT_SECONDS = 0.5f;

    ~GameTutorialPopup() override;

    void SetDialogueWindow(DialogueWindow* dialogueWindow);
    DialogueWindow* Window() const;

    void InitializePopup(const std::shared_ptr<InitValues>& initVals) override;

    void OpenMove(const TutorialMove& move);
    void OnMoveProcessed();
    void FinishTutorial();

    int CurrentMoveIndex() const { return _curMoveIdx; }

protected:
    void OnDestroy() override;

private:
    void StopListening();

    engine::Ref<DialogueWindow> _dialogueWindow;
    GameDirector* _director = nullptr;
    std::vector<TutorialMove> _tutorialMoves;
    std::function<void()> _tutorialFinishedAction;
    int _curMoveIdx = 0;
    engine::EventHandle _moveFinishedSubscription = 0;
    KeloDesignPatterns::Command::CommandQueue _cmdQueue;
};
