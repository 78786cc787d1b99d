#include "tests/support/BotPlayer.h"

#include <algorithm>
#include <utility>

#include "board/input/GameBoardInputManager.h"
#include "board/input/PlayModeInputHandler.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameInputManager.h"
#include "presentation/BoardItemVisual.h"

namespace solvane::testing {

using Solvane::GamePlay::InputHandler::PlayModeInputHandler;

namespace {

// Higher is better: two power-ups, one power-up, then the davi lined up.
std::pair<int, std::size_t> Rank(const BoardItemPotentialMatch& move) {
    const int powerUps = move.secondPowerUpIndices ? 2 : move.firstPowerUpIndices ? 1 : 0;
    return {powerUps, move.indicesReadyToMatch.size()};
}

}  // namespace

BotPlayer::BotPlayer(engine::Application& app, GameBoard& board, GameDirector& director)
    : _app(app), _board(board), _director(director) {}

std::optional<BoardItemPotentialMatch> BotPlayer::ChooseMove(
    const std::vector<BoardItemPotentialMatch>& moves) {
    // max_element keeps the first of equally good moves: the search order decides.
    const auto best = std::max_element(
        moves.begin(), moves.end(), [](const auto& a, const auto& b) { return Rank(a) < Rank(b); });
    if (best == moves.end())
        return std::nullopt;
    return *best;
}

std::optional<BoardItemPotentialMatch> BotPlayer::ChooseMove() const {
    std::vector<BoardItemPotentialMatch> moves;
    GameBoardMatchUtilities::GetAllGameBoardPotentialMatches(&_board, moves);
    return ChooseMove(moves);
}

void BotPlayer::PlayMove(const BoardItemPotentialMatch& move) {
    // The moving diz is dragged onto its partner: the displaced diz, or the
    // second power-up of a pair.
    const IntVector2 from = *move.indicesCompletingMatch;
    const IntVector2 to =
        move.indicesBlockingMatch ? *move.indicesBlockingMatch : *move.secondPowerUpIndices;
    auto* input = _board.GetComponent<GameBoardInputManager>();
    input->OnDizTouched(_board.GetDiz(from));
    input->OnDizTouched(_board.GetDiz(to));
}

bool BotPlayer::StepUntilSettled() {
    const double deadline = engine::Time::ElapsedTimeAsDouble() + SETTLE_TIMEOUT_SECONDS;
    while (engine::Time::ElapsedTimeAsDouble() < deadline) {
        if (HasGameEnded() || CanPlay())
            return true;
        _app.Step(FRAME_SECONDS);
    }
    return false;
}

bool BotPlayer::CanPlay() const {
    const GameInputManager* input = _director.InputManager();
    if (!input || input->CurrentInputMode() != GameInputMode::PlayMode)
        return false;
    const GameBoardTurnPreformer& turns = _board.TurnPreformer();
    if (turns.IsTurnInProgress() || !turns.IsGameOn())
        return false;
    const auto& handler = dynamic_cast<const PlayModeInputHandler&>(
        _board.GetComponent<GameBoardInputManager>()->GetInputHandler(GameInputMode::PlayMode));
    return !handler.IsLocked() && !handler.IsWaitingForMouseRelease() && AreDaviAtRest();
}

bool BotPlayer::AreDaviAtRest() const {
    // The turn can count as settled while a diz still has its landing to play,
    // and the play handler ignores a touch on a moving diz.
    bool atRest = true;
    _board.ItemPicker().ForeachDiz([&atRest](Diz& diz) {
        BoardItemVisual* visual = diz.Visuals();
        atRest =
            atRest && !diz.IsVisualAnimating() && !(visual && visual->MovementQueue().IsRunning());
    });
    return atRest;
}

bool BotPlayer::HasGameEnded() const {
    return !_director.IsRunningGame();
}

}  // namespace solvane::testing
