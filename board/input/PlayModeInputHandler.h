#pragma once

#include "board/input/IGameBoardInputHandler.h"
#include "board/rules/turn/RunningCommands.h"
#include "commands/core/Command.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class GameBoardTurnPreformer;

namespace Solvane::GamePlay::InputHandler {

// The touches of normal play. A drag from one diz onto a neighbouring diz acts
// once: two power-ups combine, a swap that matches (or moves a power-up) is
// played as a turn, any other swap is refused with a wiggle of both davi. The
// drag is then used up until the pointer is released and the turn's sequence
// has unlocked the handler. A double tap on a diz that answers to one is a
// double-tap turn.
//
// The handler's swap and combo sequences belong to it and are cancelled when
// it goes.
class PlayModeInputHandler : public IGameBoardInputHandler {
public:
    // The length of the refused-swap wiggle.
    static constexpr float _INVALID_ANIMATION_DURATION = 0.55f;
    // How far toward the other diz a refused swap wiggles.
    static constexpr float INVALID_WIGGLE_REACH = 0.15f;
    // The power-up kinds that combine when dragged onto one another: the four
    // basic ones and their super forms (not the baby bomb).
    static constexpr int COMBO_POWERUP_MASK = 510;

    void InitializeInputHandler(GameBoard* gameBoard,
                                GameBoardInputManager* gameBoardInputManager) override;
    void OnUpdate() override;
    void EndSequences() override { _sequences.CancelAll(); }
    void OnDizExited(Diz*) override {}
    void OnDizTouched(Diz* touchedDiz) override;
    void OnDizDoubleClicked(Diz* doubleClickedDiz) override;

    // The wiggle of a refused swap: the diz's visual moves part of the way toward
    // the destination and back.
    static KeloDesignPatterns::Command::CommandPtr GetSwapInvalidSwipeAnimation(
        Diz* diz, const engine::Vector3& destination);

    Diz* Swiper() const { return _dizSwiper.Get(); }
    bool IsWaitingForMouseRelease() const { return _isWaitingForMouseRelease; }
    // A swap or combo sequence is running.
    bool IsLocked() const { return _isLocked; }

protected:
    GameBoard* Board() const { return _gameBoard.Get(); }
    GameBoardInputManager* InputManager() const { return _gameBoardInputManager.Get(); }

private:
    bool IsDizSwipee(Diz* potentialSwipee) const;
    void SetSwiper(Diz* newSwiper);
    void ClearSwiper();
    void SetLastSwipedDirection(Diz* touchedDiz);
    bool IsSwipeMatchWorthy(Diz* touchedDiz);
    bool OneSwipingPowerUpDiz(Diz* touchedDiz);
    void SwapCurrentIndices(Diz* dizA, Diz* dizB);
    // The turn performer, or null before the board is initialised.
    GameBoardTurnPreformer* TurnPreformer() const;
    bool IsGameOn() const;

    void ActOnSwipe(Diz* touchedDiz);
    void RunComboSequence(Diz* touchedDiz);
    void RunSwapSequence(Diz* touchedDiz);
    void RunRefusedSwap(Diz* touchedDiz);
    // Locks the handler, runs the steps, unlocks it.
    void RunLocked(KeloDesignPatterns::Command::CommandList steps);

    engine::Ref<Diz> _dizSwiper;
    engine::Ref<GameBoard> _gameBoard;
    engine::Ref<GameBoardInputManager> _gameBoardInputManager;
    bool _isWaitingForMouseRelease = false;
    bool _isLocked = false;
    RunningCommands _sequences;
};

}  // namespace Solvane::GamePlay::InputHandler
