#pragma once

#include <functional>
#include <vector>

#include "board/level/TutorialMove.h"

class GameDirector;

// What the game director asks of the game scene's UI: the HUD for the game, and the popups
// of its start and its end. The game scene's UI manager implements it; every popup opens
// through the scene's popup queue, so it shows from a later frame, never inside the call.
class IGamePopups {
public:
    using Callback = std::function<void()>;

    virtual ~IGamePopups() = default;

    // The HUD shows this game: level, moves, goals (read from the director's state) and the
    // tutorial's map of UI targets. Called once, after the board is populated.
    virtual void Initialize(GameDirector& director) = 0;
    // Shows the goals; `onClosed` runs once the popup has animated out (it closes itself 2 s
    // after it has animated in, or when tapped).
    virtual void OpenObjectivesPopup(Callback onClosed) = 0;
    // Runs the level's tutorial steps; `onFinished` runs once the popup has animated out
    // after the last step.
    virtual void OpenTutorialPopup(const std::vector<TutorialMove>& tutorialMoves,
                                   Callback onFinished) = 0;
    // The result popups; each returns home by its own rule.
    virtual void OpenGameWonPopup() = 0;
    virtual void OpenOutOfMovesPopup() = 0;
};
