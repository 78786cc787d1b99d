/*
 * Turns a drag across two neighbouring davi, or a double tap, into a turn on the board. The first
 * diz touched is kept as the swiper; when a neighbour is touched, ActOnSwipe() picks a combo, a
 * swap or a refusal. Combos and swaps go through RunLocked(), whose last step before unlocking
 * hands the turn to the board's turn performer. Two flags hold back input: _isLocked while such a
 * sequence runs, and _isWaitingForMouseRelease from the end of a drag until OnUpdate() sees the
 * button up with the lock off.
 */
#include "board/input/PlayModeInputHandler.h"

#include <functional>
#include <memory>
#include <utility>

#include "board/input/GameBoardInputManager.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/GameBoardGlobs.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "board/rules/combos/CreatePowerUpCombo.h"
#include "board/rules/turn/DizOnBoardHandle.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"
#include "commands/core/SerialCommand.h"
#include "commands/core/SimpleCommand.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameStateManager.h"
#include "foundation/input/MouseInputReceiver.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/commands/BoundVisualZestMoveTo.h"
#include "presentation/commands/DizSwapIndicesAndAnimateVisuals.h"

namespace Solvane::GamePlay::InputHandler {

using KeloDesignPatterns::Command::CommandList;
using KeloDesignPatterns::Command::CommandPtr;
using KeloDesignPatterns::Command::SerialCommand;

namespace {

// 510 is binary 111111110: eight bits, one for each of the four basic kinds and their four super
// forms.
constexpr BoardItemType COMBO_POWERUPS =
    static_cast<BoardItemType>(PlayModeInputHandler::COMBO_POWERUP_MASK);

bool IsOfKind(const Diz* diz, BoardItemType mask) {
    return diz && AreTypesCompatible(diz->GetBoardItemType(), mask);
}

CommandPtr Action(std::function<void()> action) {
    return engine::MakePooled<KeloDesignPatterns::Command::SimpleCommand>(std::move(action));
}

}  // namespace

void PlayModeInputHandler::InitializeInputHandler(GameBoard* gameBoard,
                                                  GameBoardInputManager* gameBoardInputManager) {
    _gameBoard.Reset(gameBoard);
    _gameBoardInputManager.Reset(gameBoardInputManager);
    // A sequence ended through EndSequences() runs none of its later steps, the unlocking one
    // included, so the lock is cleared here.
    _isLocked = false;
}

void PlayModeInputHandler::OnUpdate() {
    // While locked, even a released button changes nothing, so a drag that started a sequence
    // stays used up until the sequence has unlocked the handler.
    if (_isLocked || MouseInputReceiver::IsLeftMouseButtonDown())
        return;
    ClearSwiper();
    // Has to follow ClearSwiper(), which sets this flag when it drops a swiper; in the other order
    // a finished drag would block touches for one more frame.
    _isWaitingForMouseRelease = false;
}

void PlayModeInputHandler::OnDizTouched(Diz* touchedDiz) {
    if (!touchedDiz || touchedDiz->IsVisualAnimating() || _isWaitingForMouseRelease || !IsGameOn())
        return;
    // Covers the first diz of a drag, the swiper touched again and a diz that is not its
    // neighbour. In the last two cases SetSwiper() keeps the swiper it has.
    if (!IsDizSwipee(touchedDiz)) {
        SetSwiper(touchedDiz);
        return;
    }
    // A swiper still in motion is not swapped, yet the drag is used up all the same.
    if (!Swiper()->IsVisualAnimating())
        ActOnSwipe(touchedDiz);
    // Comes after ActOnSwipe(), whose branches read Swiper(); the sequences they start hold their
    // own davi or cell and no longer need it.
    ClearSwiper();
}

void PlayModeInputHandler::ActOnSwipe(Diz* touchedDiz) {
    // Tested first because a swap that involves a power-up also passes IsSwipeMatchWorthy(), which
    // would play two of them as a plain swap.
    if (IsOfKind(Swiper(), COMBO_POWERUPS) && IsOfKind(touchedDiz, COMBO_POWERUPS))
        RunComboSequence(touchedDiz);
    else if (IsSwipeMatchWorthy(touchedDiz))
        RunSwapSequence(touchedDiz);
    else
        RunRefusedSwap(touchedDiz);
}

void PlayModeInputHandler::RunComboSequence(Diz* touchedDiz) {
    SetLastSwipedDirection(touchedDiz);
    // The cell is kept instead of the diz: the turn is played with whatever diz stands there once
    // the combo command is done.
    const IntVector2 comboCell = touchedDiz->CurrentIndices();
    RunLocked({
        std::make_shared<CreatePowerUpCombo>(touchedDiz, Swiper()),
        Action([this, comboCell] {
            GameBoard* board = Board();
            if (GameBoardTurnPreformer* performer = TurnPreformer())
                performer->PerformGameBoardTurnViaPowerUpCombo(board->GetDiz(comboCell));
        }),
    });
}

void PlayModeInputHandler::RunSwapSequence(Diz* touchedDiz) {
    SetLastSwipedDirection(touchedDiz);
    Diz* swiper = Swiper();
    RunLocked({
        std::make_shared<DizSwapIndicesAndAnimateVisuals>(Board(), swiper, touchedDiz),
        Action([this, dizA = DizOnBoardHandle(swiper), dizB = DizOnBoardHandle(touchedDiz)] {
            // Either diz may have left the board while they moved.
            if (GameBoardTurnPreformer* performer = TurnPreformer())
                performer->PerformGameBoardTurnViaSwipe(dizA.Get(), dizB.Get());
        }),
    });
}

void PlayModeInputHandler::RunRefusedSwap(Diz* touchedDiz) {
    Diz* swiper = Swiper();
    // Both wiggles start at once and outside RunLocked(), so a refused swap does not lock the
    // handler.
    GetSwapInvalidSwipeAnimation(swiper, touchedDiz->GetTransform()->Position())->Execute();
    GetSwapInvalidSwipeAnimation(touchedDiz, swiper->GetTransform()->Position())->Execute();
}

// The lock is set and released by steps of the sequence itself, so it spans the given steps
// exactly, however many frames they take.
void PlayModeInputHandler::RunLocked(CommandList steps) {
    auto sequence = engine::MakePooled<SerialCommand>();
    sequence->AddAction([this] { _isLocked = true; });
    for (CommandPtr& step : steps)
        sequence->AddCommand(std::move(step));
    sequence->AddAction([this] { _isLocked = false; });
    _sequences.Run(sequence);
}

void PlayModeInputHandler::OnDizDoubleClicked(Diz* doubleClickedDiz) {
    // A double tap while a swap or combo of this handler runs would hit davi the
    // queued turn is about to act on, and could spend the move it needs.
    if (!doubleClickedDiz || _isLocked || !doubleClickedDiz->RespondToDoubleTap() ||
        doubleClickedDiz->IsVisualAnimating() || !IsGameOn())
        return;
    GameBoard* board = Board();
    GameDirector* director = board ? board->OnGameDirector() : nullptr;
    if (!director || !director->HasGameState() || !director->StateManager().AbleToMakeMove())
        return;
    // IsGameOn() above is true only with a performer, so the pointer needs no test here.
    TurnPreformer()->PerformGameBoardTurnViaDoubleTap(doubleClickedDiz);
}

bool PlayModeInputHandler::IsDizSwipee(Diz* potentialSwipee) const {
    Diz* swiper = Swiper();
    return potentialSwipee && swiper && potentialSwipee != swiper &&
           Diz::AreAdjacent(swiper, potentialSwipee);
}

void PlayModeInputHandler::SetSwiper(Diz* newSwiper) {
    // A drag keeps its first diz: moving from A to a distant C leaves A as the swiper.
    if (!Swiper())
        _dizSwiper.Reset(newSwiper);
}

void PlayModeInputHandler::ClearSwiper() {
    // A swiper whose object is gone still counts: the drag it began is used up.
    if (!_dizSwiper.Raw())
        return;
    _dizSwiper.Reset();
    _isWaitingForMouseRelease = true;
}

void PlayModeInputHandler::SetLastSwipedDirection(Diz* touchedDiz) {
    GameBoardInputManager* manager = InputManager();
    const Diz* swiper = Swiper();
    if (!manager || !swiper || !touchedDiz)
        return;
    const IntVector2 from = swiper->CurrentIndices();
    const IntVector2 to = touchedDiz->CurrentIndices();
    // Equal x means the same column: (3,4) to (3,5) is Vertical, (3,4) to (4,4) is Horizontal.
    if (from.x == to.x)
        manager->SetLastSwipeDirection(DizDirection::Vertical);
    else if (from.y == to.y)
        manager->SetLastSwipeDirection(DizDirection::Horizontal);
    else
        engine::Log::Error("Swiping to a non-adjacent diz?");
}

bool PlayModeInputHandler::IsSwipeMatchWorthy(Diz* touchedDiz) {
    // Comes before the trial swap because a power-up needs no match, and the call also records the
    // colour swapped with a discoball.
    if (OneSwipingPowerUpDiz(touchedDiz))
        return true;
    Diz* swiper = Swiper();
    // The match is tried on the board itself: the davi trade cells, the globs are gathered around
    // both, and the trade is undone before returning, so that the caller's swap starts from the
    // original cells.
    SwapCurrentIndices(swiper, touchedDiz);
    const GameBoardGlobs globs(Board(), swiper, touchedDiz);
    const bool worthy = !GameBoardMatchUtilities::GetMatchWorthyGlobs(globs).empty();
    // Both davi now stand in each other's cells: the same exchange puts them back.
    SwapCurrentIndices(swiper, touchedDiz);
    return worthy;
}

bool PlayModeInputHandler::OneSwipingPowerUpDiz(Diz* touchedDiz) {
    Diz* swiper = Swiper();
    const bool withDiscoball = swiper->GetBoardItemType() == BoardItemType::DiscoballDiz ||
                               touchedDiz->GetBoardItemType() == BoardItemType::DiscoballDiz;
    if (withDiscoball) {
        if (GameBoardInputManager* manager = InputManager()) {
            // One of the two is a discoball, so at most one is a classic diz and the order of
            // these tests does not matter. With no classic diz the last colour stays as it was.
            if (touchedDiz->GetBoardItemType() == BoardItemType::ClassicDiz)
                manager->SetLastColorSwiped(touchedDiz->GetDizColor());
            else if (swiper->GetBoardItemType() == BoardItemType::ClassicDiz)
                manager->SetLastColorSwiped(swiper->GetDizColor());
        }
    }
    return IsOfKind(swiper, BoardItemType::ALL_POWERUPS) ||
           IsOfKind(touchedDiz, BoardItemType::ALL_POWERUPS);
}

void PlayModeInputHandler::SwapCurrentIndices(Diz* dizA, Diz* dizB) {
    if (GameBoard* board = Board())
        board->SwapDizIndices(dizA, dizB->CurrentIndices(), false);
}

CommandPtr PlayModeInputHandler::GetSwapInvalidSwipeAnimation(Diz* diz,
                                                              const engine::Vector3& destination) {
    auto wiggle = engine::MakePooled<SerialCommand>();
    BoardItemVisual* visual = diz ? diz->Visuals() : nullptr;
    // An empty sequence is returned instead of null, so callers can execute the result without a
    // test.
    if (!visual)
        return wiggle;
    // In the diz's own space, so that a diz that falls or breaks meanwhile keeps
    // its visual where its own animations put it.
    const engine::Transform* dizTransform = diz->GetTransform();
    const engine::Vector3 home = dizTransform->Position();
    // With the diz at x = 2 and the destination at x = 3, the world point is 2 + 1 * 0.15 = 2.15,
    // then converted to the diz's space.
    const engine::Vector3 reach =
        dizTransform->InverseTransformPoint(home + (destination - home) * INVALID_WIGGLE_REACH);
    // The way out takes 0.55 * 0.35 = 0.1925 and the way back 0.3575; zero is the diz's own
    // origin, so the visual ends centred on its diz.
    wiggle->AddCommand(engine::MakePooled<BoundVisualZestMoveTo>(
        visual, reach, _INVALID_ANIMATION_DURATION * 0.35f, engine::EaseType::BackOut));
    wiggle->AddCommand(engine::MakePooled<BoundVisualZestMoveTo>(
        visual, engine::Vector3::Zero(), _INVALID_ANIMATION_DURATION * 0.65f,
        engine::EaseType::BackOut));
    return wiggle;
}

GameBoardTurnPreformer* PlayModeInputHandler::TurnPreformer() const {
    GameBoard* board = Board();
    return board && board->HasTurnPreformer() ? &board->TurnPreformer() : nullptr;
}

bool PlayModeInputHandler::IsGameOn() const {
    const GameBoardTurnPreformer* performer = TurnPreformer();
    return performer && performer->IsGameOn();
}

}  // namespace Solvane::GamePlay::InputHandler
