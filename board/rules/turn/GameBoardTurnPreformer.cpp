/*
 * Carries a turn from its opening (swipe, double tap, power-up combo or one of two boosters) to
 * the win, loss or shuffle that follows. An opening checks that the turn may start, makes its
 * first hits if it has any and calls CompleteGameBoardTurn, which works the cascades in one call
 * and then triggers the animation phases. EndOfTurnSteps is due twice per turn: at once without
 * the loss check, and again when no diz is animating. Delayed work goes through _sequences, and
 * IsGameOn reads the won, lost, shuffling and ended flags to decide what may still begin.
 */
#include "board/rules/turn/GameBoardTurnPreformer.h"

#include <string>
#include <utility>

#include "analytics/game/LevelAnalyticsTracker.h"
#include "board/model/BoardItem.h"
#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/model/Tile.h"
#include "board/rules/EmptyAttacker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "board/rules/boosters/IgpuLaserGunAttacker.h"
#include "board/rules/cascade/RestCascades.h"
#include "board/rules/shuffle/ShuffleBoardCommand.h"
#include "board/rules/shuffle/ShuffleJob.h"
#include "board/rules/turn/BoardSfx.h"
#include "commands/core/SerialCommand.h"
#include "commands/queue/WaitCommand.h"
#include "commands/queue/WaitUntilConditionMetCommand.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Log.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameInputManager.h"
#include "flow/game/GameStateManager.h"
#include "presentation/BIVAnimationPhaseManager.h"
#include "presentation/BoardItemVisual.h"

using KeloDesignPatterns::Command::CommandPtr;
using KeloDesignPatterns::Command::SerialCommand;
using KeloDesignPatterns::Command::WaitCommand;
using KeloDesignPatterns::Command::WaitUntilConditionMetCommand;

namespace {

// Whether the item is still in its board's grid, where a turn can act on it.
bool IsInGrid(const GameBoard& board, const BoardItem* item) {
    // The board is compared first, because the item's indices mean nothing for another board's
    // grid.
    if (!item || item->OnGameBoard() != &board)
        return false;
    const IntVector2 cell = item->CurrentIndices();
    if (!board.IsValidIndices(cell))
        return false;
    const BoardSpace* space = board.FindBoardSpace(cell);
    // The item may be any of the three layers of a cell: its space, its diz or its tile. Standing
    // at valid indices is not enough; the cell must hold this very object.
    return space && (static_cast<const BoardItem*>(space) == item ||
                     static_cast<const BoardItem*>(board.GetDiz(cell)) == item ||
                     static_cast<const BoardItem*>(board.GetTile(cell)) == item);
}

}  // namespace

GameBoardTurnPreformer::GameBoardTurnPreformer(GameBoard* inGameBoard) : _gameBoard_(inGameBoard) {
    // A level's first turn starts its sequences without allocating.
    _sequences.Reserve(MOST_SEQUENCES_AT_ONCE);
    _swipedPowerUps.reserve(2);
}

GameBoardTurnPreformer::~GameBoardTurnPreformer() = default;

// --- Turns -------------------------------------------------------------------

bool GameBoardTurnPreformer::PerformGameBoardTurnViaSwipe(Diz* swipedDizA, Diz* swipedDizB) {
    GameBoard* board = GameBoardView();
    // SpendMove comes last in the chain, so a turn refused for a missing board or an item that has
    // left the grid costs no move.
    if (!board || !IsInGrid(*board, swipedDizA) || !IsInGrid(*board, swipedDizB) || !SpendMove())
        return false;
    // The kept list's room goes into the turn and comes back when it ends.
    std::vector<BoardItem*> swipedPowerUps = std::move(_swipedPowerUps);
    swipedPowerUps.clear();
    for (Diz* diz : {swipedDizA, swipedDizB}) {
        if (BoardItemVisual* visual = diz->Visuals())
            visual->SetMoveIndex();
    }
    // Only power-ups are passed on; a swipe of two other davi starts the cascades with an empty
    // list.
    for (Diz* diz : {swipedDizA, swipedDizB}) {
        if (AreTypesCompatible(diz->GetBoardItemType(), BoardItemType::ALL_POWERUPS))
            swipedPowerUps.push_back(diz);
    }
    CompleteGameBoardTurn(std::move(swipedPowerUps));
    return true;
}

bool GameBoardTurnPreformer::PerformGameBoardTurnViaDoubleTap(BoardItem* itemForRemoval) {
    GameBoard* board = GameBoardView();
    if (!board || !IsInGrid(*board, itemForRemoval) || !SpendMove())
        return false;
    PlayBoardSfx(AudioPlayer::SFX_IDs::DoubleTapClear);
    DoubleTapAttacker attacker;
    // The attacker lives on this stack frame, which is enough because the hit is worked before
    // HitOpeningItem returns.
    HitOpeningItem(itemForRemoval, attacker);
    CompleteGameBoardTurn();
    return true;
}

bool GameBoardTurnPreformer::PerformGameBoardTurnViaPowerUpCombo(Diz* newComboPowerUp) {
    GameBoard* board = GameBoardView();
    // Null is accepted here, unlike in the other turns, but a diz that is given must still be in
    // the grid.
    if (!board || (newComboPowerUp && !IsInGrid(*board, newComboPowerUp)) || !SpendMove())
        return false;
    // A pair that makes nothing leaves the cell empty: the move is spent all the
    // same, and the turn refills the two cells the pair left.
    SwipeMatchAttacker attacker;
    if (newComboPowerUp)
        HitOpeningItem(newComboPowerUp, attacker);
    CompleteGameBoardTurn();
    return true;
}

bool GameBoardTurnPreformer::PerformGameBoardTurnViaIgpuClaw(BoardItem* itemForRemoval) {
    GameBoard* board = GameBoardView();
    // The boosters ask IsGameOn directly instead of calling SpendMove, so they cost no move. They
    // still need at least one move left, since IsGameOn demands it.
    if (!board || !IsGameOn() || !IsInGrid(*board, itemForRemoval))
        return false;
    PlayBoardSfx(AudioPlayer::SFX_IDs::ClawIGPU_DizDestruction);
    EmptyPowerUpAttacker attacker;
    HitOpeningItem(itemForRemoval, attacker);
    CompleteGameBoardTurn();
    return true;
}

bool GameBoardTurnPreformer::PerformGameBoardTurnViaIgpuLaserGun(BoardItem* centerItem) {
    GameBoard* board = GameBoardView();
    if (!board || !IsGameOn() || !IsInGrid(*board, centerItem))
        return false;
    // The targets are collected before the first hit, so the hits cannot change which items the
    // cross selects.
    std::vector<BoardItem*> targets;
    board->ItemPicker().AddMatchingBoardItemsInFullCross(targets, centerItem->CurrentIndices(),
                                                         &Diz::StandardPowerUpMatchPredicate);
    IgpuLaserGunAttacker attacker(centerItem->CurrentIndices(), board);
    for (BoardItem* target : targets)
        HitOpeningItem(target, attacker);
    CompleteGameBoardTurn();
    return true;
}

bool GameBoardTurnPreformer::SpendMove() {
    // Checked again here, not only where the turn was asked for: a turn can be
    // queued behind an animation, and by then the game may be over.
    GameStateManager* state = State();
    // IsGameOn requires more than 0 moves, so the last move can be spent but a turn at 0 is
    // refused.
    if (!state || !IsGameOn())
        return false;
    state->UseMove();
    return true;
}

// Works one hit at once, before the cascades begin. The caller must have checked the board, which
// is dereferenced here without a test.
void GameBoardTurnPreformer::HitOpeningItem(BoardItem* item, IAttacker& attacker) {
    GameBoard* board = GameBoardView();
    HitBoardItemViaAttacker(board, item, &attacker, AttackType::Undefined, false,
                            &board->RulesHitScratch())
        .Work();
}

void GameBoardTurnPreformer::CompleteGameBoardTurn(std::vector<BoardItem*> powerUpsToHitViaSwipe) {
    GameBoard* board = GameBoardView();
    if (!board || _hasEnded)
        return;
    if (_turnStarted.HasHandlers())
        _turnStarted.Raise();
    // Stores the count before it goes up: with _turnCount at 4, the turn is entered as 4 and the
    // count becomes 5. The entry stays until the settled pass of EndOfTurnSteps.
    _turnsInProgress.push_back(_turnCount);
    ++_turnCount;
    // The match sounds climb within one turn and start low again with the next.
    board->VisualServices().ResetMatchSounds();

    RestCascades cascades(board, std::move(powerUpsToHitViaSwipe));
    cascades.Work();
    _swipedPowerUps = cascades.TakePowerUpsToHitViaSwipe();
    // Only the list's storage is wanted back; its pointers belong to the finished turn and must
    // not reach the next one.
    _swipedPowerUps.clear();
    _lastTurnCascadeCount = cascades.CascadeCount();
    _lastTurnReachedCascadeLimit = cascades.ReachedCascadeLimit();

    // Triggered after the cascades have run, so the phases cover the whole turn.
    board->PhaseManager().TriggerAllAnimationPhases();
    // The first pass catches a win or a stuck board straight away. A loss has to wait for the
    // second pass, because animations still playing can count towards a goal.
    EndOfTurnSteps(false);
    _sequences.Run(EndOfTurnCommand());
}

// --- End of turn ---------------------------------------------------------------

CommandPtr GameBoardTurnPreformer::EndOfTurnCommand() {
    auto command = engine::MakePooled<SerialCommand>();
    command->AddCommand(WaitForSettledBoard());
    command->AddAction([this] { EndOfTurnSteps(true); });
    return command;
}

void GameBoardTurnPreformer::EndOfTurnSteps(bool shouldCheckForLoss) {
    if (_hasEnded)
        return;
    // The win is looked at before the loss, so a last move that also reaches every goal counts as
    // won.
    CheckForWin();
    if (shouldCheckForLoss) {
        // The oldest entry goes first, and only in the settled pass, so each turn removes one
        // entry.
        if (!_turnsInProgress.empty())
            _turnsInProgress.pop_front();
        CheckForGameOver();
    }
    // A shuffle started by the first pass makes IsGameOn false, so the second pass keeps the input
    // locked and does not shuffle again.
    if (IsGameOn())
        CheckForShuffle();
    else
        SetInputMode(GameInputMode::LockedMode);
    // The flags are read after the checks above, so handlers hear of a win, loss or shuffle that
    // began in this very pass.
    if (_turnComplete.HasHandlers())
        _turnComplete.Raise(!IsGameOn(), _isGameWon, _isShuffleInProgress);
}

void GameBoardTurnPreformer::CheckForWin() {
    GameStateManager* state = State();
    // The _isGameWon test keeps the second pass from starting another win sequence.
    if (!state || !state->AllGoalsReached() || _isGameWon)
        return;
    // Every goal reached wins, even when the loss of the last move was noticed
    // first and is still waiting for the board to settle.
    _isGameLost = false;
    _isGameWon = true;
    auto sequence = engine::MakePooled<SerialCommand>();
    sequence->AddCommand(WaitForSettledBoard());
    sequence->AddCommand(engine::MakePooled<WaitCommand>(END_OF_GAME_DELAY));
    sequence->AddAction([this] {
        if (GameDirector* director = Director())
            director->DoGameWon();
    });
    _sequences.Run(sequence);
}

void GameBoardTurnPreformer::CheckForGameOver() {
    GameStateManager* state = State();
    // Either flag means an ending is already under way. This also covers a board that
    // EndGameWithoutMoves has given up on, which would otherwise run its loss twice.
    if (!state || state->Moves() > 0 || _isGameWon || _isGameLost)
        return;
    _isGameLost = true;
    RunLossSequence();
}

// Asks for a late win twice, before the sound and again after the delay, because a goal may still
// be completed in between. The loss is declared only if both answers are no.
void GameBoardTurnPreformer::RunLossSequence() {
    auto sequence = engine::MakePooled<SerialCommand>();
    sequence->AddCommand(WaitForSettledBoard());
    sequence->AddAction([this] {
        if (!YieldLossToLateWin())
            PlayBoardSfx(AudioPlayer::SFX_IDs::GameOver);
    });
    sequence->AddCommand(engine::MakePooled<WaitCommand>(END_OF_GAME_DELAY));
    sequence->AddAction([this] {
        if (!YieldLossToLateWin())
            DeclareLoss();
    });
    _sequences.Run(sequence);
}

bool GameBoardTurnPreformer::YieldLossToLateWin() {
    // The loss has already been withdrawn by CheckForWin, so the rest of the loss sequence does
    // nothing.
    if (!_isGameLost)
        return true;
    GameStateManager* state = State();
    // False means the loss stands, also when there is no game state left to ask.
    if (!state || !state->AllGoalsReached())
        return false;
    // A goal counted by a late animation (a soil or grass reveal) completed the
    // level after its last move: the win sequence takes over.
    CheckForWin();
    return true;
}

void GameBoardTurnPreformer::DeclareLoss() {
    if (GameDirector* director = Director())
        director->DoGameLost();
}

// True only when a shuffle sequence was started; false covers both a board that has a move and one
// that no rearrangement could help.
bool GameBoardTurnPreformer::CheckForShuffle() {
    GameBoard* board = GameBoardView();
    if (!board || board->ConnectionsAvailable())
        return false;
    // The davi stand in their shuffled (or repainted) cells in the model at once;
    // the sequence plays it once the board has settled.
    if (!ShuffleJob::ShuffleWithRepaintFallback(board, &ShuffleJob::HasMoveAndNoMatch, true)) {
        EndGameWithoutMoves();
        return false;
    }
    RunShuffleSequence();
    return true;
}

void GameBoardTurnPreformer::EndGameWithoutMoves() {
    // No arrangement of the board offers a move: the level cannot go on, and it
    // ends as a loss the way a level without moves left does.
    engine::Log::Warning("No shuffle or repaint of the board offers a move; the level ends.");
    // Set before the input is locked and the sequence runs, because YieldLossToLateWin would take
    // an unset flag for a withdrawn loss and stay silent.
    _isGameLost = true;
    SetInputMode(GameInputMode::LockedMode);
    RunLossSequence();
}

void GameBoardTurnPreformer::RunShuffleSequence() {
    // Raised before the sequence starts, so IsGameOn refuses new turns while the model is already
    // shuffled and the scene still shows the old layout.
    _isShuffleInProgress = true;
    SetInputMode(GameInputMode::LockedMode);
    auto sequence = engine::MakePooled<SerialCommand>();
    sequence->AddCommand(WaitForSettledBoard());
    sequence->AddAction([this] {
        GameDirector* director = Director();
        if (director && director->HasGameState())
            director->AnalyticsTracker().IncrementShuffles();
    });
    // The command is built now, but as a later step it plays only after the board has settled.
    sequence->AddCommand(engine::MakePooled<ShuffleBoardCommand>(
        GameBoardView(), [] { PlayBoardSfx(AudioPlayer::SFX_IDs::Shuffle); }));
    sequence->AddAction([this] {
        SetInputMode(GameInputMode::PlayMode);
        // Cleared before the next turn begins; otherwise IsGameOn would stay false, and that turn
        // would lock the input and skip its own shuffle check.
        _isShuffleInProgress = false;
        // Runs a full turn without SpendMove, so any match the new layout holds is resolved free
        // of charge, and the board is checked again for a move.
        CompleteGameBoardTurn();
    });
    _sequences.Run(sequence);
}

bool GameBoardTurnPreformer::AreBoardAnimationsComplete() const {
    const GameBoard* board = GameBoardView();
    // Without a board there is nothing to wait for, so a waiting sequence goes on instead of
    // hanging.
    return !board || !board->HasAnimatingDavi();
}

void GameBoardTurnPreformer::EndAllSequences() {
    // The flag outlasts the cancelled sequences: from here on IsGameOn is false, and
    // CompleteGameBoardTurn and EndOfTurnSteps return at once.
    _hasEnded = true;
    _sequences.CancelAll();
}

void GameBoardTurnPreformer::LogTurnCount() const {
    engine::Log::Info("TURN:" + std::to_string(_turnCount));
    engine::Log::Info("^....................^");
}

// Each call makes a fresh command, as every sequence needs a wait of its own; the condition is
// asked when the wait runs, not when it is built.
CommandPtr GameBoardTurnPreformer::WaitForSettledBoard() {
    return engine::MakePooled<WaitUntilConditionMetCommand>(
        [this] { return AreBoardAnimationsComplete(); });
}

// --- State ---------------------------------------------------------------------

bool GameBoardTurnPreformer::IsGameOn() const {
    if (_hasEnded || _isGameWon || _isGameLost || _isShuffleInProgress)
        return false;
    // The flags are tested first; the moves count only while none of them is set, and a game
    // without a state is off.
    const GameStateManager* state = State();
    return state && state->Moves() > 0;
}

GameDirector* GameBoardTurnPreformer::Director() const {
    const GameBoard* board = GameBoardView();
    return board ? board->OnGameDirector() : nullptr;
}

GameStateManager* GameBoardTurnPreformer::State() const {
    const GameDirector* director = Director();
    // Null stands for a missing board, director or game state alike, so callers need a single
    // test.
    return director && director->HasGameState() ? &director->StateManager() : nullptr;
}

void GameBoardTurnPreformer::SetInputMode(GameInputMode mode) {
    const GameBoard* board = GameBoardView();
    // The mode change is dropped silently when there is no board or no input manager.
    if (GameInputManager* input = board ? board->GameInputManagerOfDirector() : nullptr)
        input->SetCurrentInputMode(mode);
}
