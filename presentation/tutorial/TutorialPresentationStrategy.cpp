/*
 * Shared ground for the step strategies: access to the game through the dialogue window, the input
 * mode, and two ways to wait, for the next completed turn and for a still board. A typical ending
 * chains them: the turn's handler leaves the input mode and starts the wait, whose last command
 * calls ExitStep. The window may destroy the strategy inside that call, so the exit flag is set
 * beforehand and tells the destructor which commands to leave alone.
 */
#include "presentation/tutorial/TutorialPresentationStrategy.h"

#include <algorithm>
#include <utility>

#include "board/input/GameBoardInputManager.h"
#include "board/model/GameBoard.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"
#include "commands/core/SerialCommand.h"
#include "commands/core/SimpleCommand.h"
#include "commands/queue/WaitUntilConditionMetCommand.h"
#include "engine/core/BlockPool.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameInputManager.h"
#include "presentation/hints/GameBoardHintsVisualiser.h"
#include "presentation/tutorial/ITutorialDialogue.h"

using KeloDesignPatterns::Command::SerialCommand;
using KeloDesignPatterns::Command::WaitUntilConditionMetCommand;

TutorialPresentationStrategy::TutorialPresentationStrategy() = default;

TutorialPresentationStrategy::~TutorialPresentationStrategy() {
    UnsubscribeFromTurnComplete();
    // Dropped from inside Exit, the wait is the command that called it: it ends by
    // itself, and the queue lets go of it.
    if (!_hasExited)
        _exitWhenStillQueue.CancelAndClearCommands();
}

// The window is kept by pointer and not owned, so it has to outlive the strategy; the move is
// copied.
void TutorialPresentationStrategy::Init(ITutorialDialogue& dialogueWindow,
                                        const TutorialMove& move) {
    _dialogueWindow = &dialogueWindow;
    _move = move;
}

void TutorialPresentationStrategy::EnterTutorialStepInputMode() {
    SetInputMode(GameInputMode::TutorialMode);
}

void TutorialPresentationStrategy::ExitTutorialStepInputMode() {
    SetInputMode(GameInputMode::LockedMode);
}

void TutorialPresentationStrategy::AnimateExtrasIn() {
    Window().AnimateOverlayIn();
}

// Needs Init to have run, as Window dereferences the pointer; the helpers below test the pointer
// before they come here.
GameDirector& TutorialPresentationStrategy::Director() const {
    return Window().Director();
}

GameBoard* TutorialPresentationStrategy::Board() const {
    return _dialogueWindow ? Director().Board() : nullptr;
}

GameBoardTurnPreformer* TutorialPresentationStrategy::TurnPerformer() const {
    GameBoard* board = Board();
    // TurnPreformer returns a reference, so its presence is tested before the address is taken.
    return board && board->HasTurnPreformer() ? &board->TurnPreformer() : nullptr;
}

GameBoardInputManager* TutorialPresentationStrategy::BoardInputManager() const {
    GameBoard* board = Board();
    return board ? board->GetComponent<GameBoardInputManager>() : nullptr;
}

GameBoardHintsVisualiser* TutorialPresentationStrategy::HintsVisualiser() const {
    GameBoard* board = Board();
    GameBoardHintsVisualiser* hints = board ? board->HintsVisualiser() : nullptr;
    // The board binds its visualiser when play starts, and a tutorial runs before that.
    if (hints)
        hints->Bind(board, board->GridVisualiser());
    return hints;
}

GameSceneTutorialUIManager* TutorialPresentationStrategy::TutorialUIManager() const {
    return _dialogueWindow ? _dialogueWindow->TutorialUIManager() : nullptr;
}

void TutorialPresentationStrategy::SetInputMode(GameInputMode mode) const {
    if (GameInputManager* input = _dialogueWindow ? Director().InputManager() : nullptr)
        input->SetCurrentInputMode(mode);
}

// Cells come out with x in the outer loop. On a full board of 2 by 2 where keep accepts (0,1), the
// result is (0,0), (1,0), (1,1). Empty cells are not listed, and without a board the list is
// empty.
std::vector<IntVector2> TutorialPresentationStrategy::CellsOfBoardItemsExcept(
    const std::function<bool(IntVector2)>& keep) const {
    std::vector<IntVector2> cells;
    const GameBoard* board = Board();
    if (!board)
        return cells;
    const IntVector2 size = board->BoardSize();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const IntVector2 cell{x, y};
            // A space, a diz and a tile may share the cell: it is listed once.
            const bool holdsItem =
                board->GetBoardSpace(cell) || board->GetDiz(cell) || board->GetTile(cell);
            if (holdsItem && !keep(cell))
                cells.push_back(cell);
        }
    }
    return cells;
}

void TutorialPresentationStrategy::SubscribeToNextTurnComplete(
    std::function<void()> onTurnCompleted) {
    // One subscription at a time: a new request replaces the one still waiting.
    UnsubscribeFromTurnComplete();
    GameBoardTurnPreformer* performer = TurnPerformer();
    if (!performer)
        return;
    // The board is remembered with the handle, so that removal goes to the performer that issued
    // it even if the director's board has changed since.
    _turnCompleteBoard.Reset(Board());
    _turnCompleteHandle = performer->TurnComplete().Add(
        [this, onTurnCompleted = std::move(onTurnCompleted)](bool, bool, bool) {
            // The handler goes with the subscription: keep what it runs.
            const std::function<void()> run = onTurnCompleted;
            // Unsubscribing comes before the run, since the run may lead to the end of this
            // strategy and the turn's second raise must not run it again.
            UnsubscribeFromTurnComplete();
            run();
        });
}

void TutorialPresentationStrategy::UnsubscribeFromTurnComplete() {
    if (_turnCompleteHandle == 0)
        return;
    // When the board is gone there is nothing left to remove from, and only the handle is cleared.
    GameBoard* board = _turnCompleteBoard.Get();
    if (board && board->HasTurnPreformer())
        board->TurnPreformer().TurnComplete().Remove(_turnCompleteHandle);
    _turnCompleteHandle = 0;
    _turnCompleteBoard.Reset();
}

// Having no board counts as still, so a wait begun on a board that then goes away can finish.
bool TutorialPresentationStrategy::IsBoardStill() const {
    const GameBoard* board = Board();
    // Falls and landings still to play count as much as visuals away from their cells.
    return !board || (!board->HasAnimatingDavi() && !board->HasTravelingDavi());
}

void TutorialPresentationStrategy::ExitWhenBoardIsStill() {
    // The two commands run in series: the exit is reached only after the condition has held.
    auto sequence = engine::MakePooled<SerialCommand>();
    sequence->AddCommand(
        engine::MakePooled<WaitUntilConditionMetCommand>([this] { return IsBoardStill(); }));
    sequence->AddCommand(
        engine::MakePooled<KeloDesignPatterns::Command::SimpleCommand>([this] { ExitStep(); }));
    // Drops a wait from an earlier call, so that two waits cannot both reach the window's Exit.
    _exitWhenStillQueue.CancelAndClearCommands();
    _exitWhenStillQueue.AddCommand(std::move(sequence));
    _exitWhenStillQueue.StartProcessingCommands();
}

void TutorialPresentationStrategy::ExitStep() {
    // Set before the call, because the destructor may run inside Exit and reads this flag to spare
    // the command that is still executing. No member is touched after Exit returns.
    _hasExited = true;
    Window().Exit();
}
