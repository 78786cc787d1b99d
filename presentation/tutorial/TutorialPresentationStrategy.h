#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "board/level/TutorialMove.h"
#include "commands/queue/CommandQueue.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "flow/game/GameInputMode.h"
#include "foundation/grid/IntVector2.h"

class GameBoard;
class GameBoardHintsVisualiser;
class GameBoardInputManager;
class GameBoardTurnPreformer;
class GameDirector;
class GameSceneTutorialUIManager;
class ITutorialDialogue;

// What one tutorial step shows and allows, and what ends it. The window showing the
// step makes one per step and calls, in this order: Init, AnimateExtrasIn (as the window
// starts to enter), then EnterTutorialStepInputMode and PrepareForExit once the window
// is in. From then on the strategy ends the step by itself: it leaves the step's input
// mode, sends the window (and the overlay) out as it needs, and calls the window's Exit
// exactly once.
//
// The window may drop the strategy from inside Exit (the next step takes its place), so
// Exit is the last thing a strategy does in any call, and everything a strategy
// started (subscriptions, routines, commands) ends with its destructor.
class TutorialPresentationStrategy {
public:
    TutorialPresentationStrategy();
    virtual ~TutorialPresentationStrategy();
    TutorialPresentationStrategy(const TutorialPresentationStrategy&) = delete;
    TutorialPresentationStrategy& operator=(const TutorialPresentationStrategy&) = delete;

    // Keeps the window and the step.
    virtual void Init(ITutorialDialogue& dialogueWindow, const TutorialMove& move);
    // Input mode TutorialMode.
    virtual void EnterTutorialStepInputMode();
    // Input mode LockedMode.
    virtual void ExitTutorialStepInputMode();
    // The window's dimming overlay comes in.
    virtual void AnimateExtrasIn();
    // Arms what ends the step.
    virtual void PrepareForExit() = 0;

    const TutorialMove& Move() const { return _move; }

protected:
    // The game the step is played in (through the window).
    GameDirector& Director() const;
    // The director's running board; null when there is none.
    GameBoard* Board() const;
    // The board's turn performer; null without a board.
    GameBoardTurnPreformer* TurnPerformer() const;
    GameBoardInputManager* BoardInputManager() const;
    // The board's hint visualiser, bound to the board; null without a board or one.
    GameBoardHintsVisualiser* HintsVisualiser() const;
    // The game scene's map of tutorial controls; null without a HUD.
    GameSceneTutorialUIManager* TutorialUIManager() const;
    ITutorialDialogue& Window() const { return *_dialogueWindow; }
    void SetInputMode(GameInputMode mode) const;

    // The cell of every board item (space, diz, tile), each cell once, column by
    // column, leaving out the cells `keep` says to.
    std::vector<IntVector2> CellsOfBoardItemsExcept(
        const std::function<bool(IntVector2)>& keep) const;

    // The first of the turn performer's next TurnComplete raises (a turn raises it
    // twice) runs `onTurnCompleted`; the subscription is gone by then.
    void SubscribeToNextTurnComplete(std::function<void()> onTurnCompleted);
    void UnsubscribeFromTurnComplete();
    // No diz visual is displaced or on its way; true without a board.
    bool IsBoardStill() const;
    // Once the board is still (tested now, then every frame), the window's Exit.
    void ExitWhenBoardIsStill();
    // The window's Exit, the last call of the step: the window may drop this strategy
    // inside it.
    void ExitStep();
    bool HasExited() const { return _hasExited; }

    ITutorialDialogue* _dialogueWindow = nullptr;
    TutorialMove _move;

private:
    bool _hasExited = false;
    engine::EventHandle _turnCompleteHandle = 0;
    // The performer the handle belongs to; it goes with its board.
    engine::Ref<GameBoard> _turnCompleteBoard;
    KeloDesignPatterns::Command::CommandQueue _exitWhenStillQueue;
};
