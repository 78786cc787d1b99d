#pragma once

#include <optional>
#include <vector>

#include "board/rules/BoardItemPotentialMatch.h"

class GameBoard;
class GameDirector;

namespace engine {
class Application;
}  // namespace engine

namespace solvane::testing {

// A simple player for whole games. It takes the board's possible moves and
// prefers a power-up (two power-ups together before one), then the move that
// lines up the most davi, then the first one found; it knows nothing of the
// goals. It plays through the board's input manager as a finger does (a touch
// on one diz, then entering its neighbour while held), so the play handler's
// swap or combo sequence and the turn performer run as in the game, and it
// steps the engine's manual clock frame by frame until play may go on.
class BotPlayer {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 30.0;
    // Game time one turn (its animations, a shuffle and the turn after it, the
    // end of the game) may take before the bot gives up waiting.
    static constexpr double SETTLE_TIMEOUT_SECONDS = 120.0;

    BotPlayer(engine::Application& app, GameBoard& board, GameDirector& director);

    // The move the bot plays from a list in search order; none for an empty list.
    static std::optional<BoardItemPotentialMatch> ChooseMove(
        const std::vector<BoardItemPotentialMatch>& moves);
    // The same from the board's possible moves now.
    std::optional<BoardItemPotentialMatch> ChooseMove() const;

    // Drags the move's diz onto its partner.
    void PlayMove(const BoardItemPotentialMatch& move);

    // Steps frames until the bot may play or the game has ended; false when
    // neither happened within SETTLE_TIMEOUT_SECONDS.
    bool StepUntilSettled();
    // No turn in progress, the play handler neither locked nor waiting for a
    // release, play mode, the game on, and every diz at rest.
    bool CanPlay() const;
    // No diz visual is away from its item or still has a fall or a landing to play.
    bool AreDaviAtRest() const;
    // The director has declared the result.
    bool HasGameEnded() const;

private:
    engine::Application& _app;
    GameBoard& _board;
    GameDirector& _director;
};

}  // namespace solvane::testing
