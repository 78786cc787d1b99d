#pragma once

#include <utility>
#include <vector>

#include "commands/queue/IJob.h"

class BoardItem;
class GameBoard;

// Resolves the board after a move until it rests. Each pass seeks matches (only
// while nothing falls), hits the power-ups the swap moved (first pass only),
// sinks anchors that reached the bottom, and, when none of that asked for
// another pass, lets the board fall one cell, refills the top and lets at most
// one diz slide diagonally. One per turn, worked once; every visual consequence
// is only queued into the board's animation phases.
class RestCascades : public KeloDesignPatterns::Command::IJob {
public:
    static constexpr int MAX_NUMBER_OF_CASCADES = 500;
    static constexpr const char* TOO_MANY_CASCADES_MESSAGE =
        "Whoa, now! That's a lot of cascades there, partner... ";

    RestCascades(GameBoard* inGameBoard, std::vector<BoardItem*> powerUpsToHitViaSwipe = {});

    void Work() override;
    // Hits the swapped power-ups once, then forgets them.
    void HitPowerUpsFromConstructor();
    // The list the loop was given (empty once hit), room and all, for the
    // caller to reuse.
    std::vector<BoardItem*> TakePowerUpsToHitViaSwipe() {
        return std::move(_powerUpsToHitViaSwipe);
    }

    bool ShouldCascade() const;
    int CascadeCount() const { return _CascadeCount; }
    // Whether the last Work stopped at the pass limit.
    bool ReachedCascadeLimit() const { return _reachedCascadeLimit; }

    int maxNumberOfCascades = MAX_NUMBER_OF_CASCADES;
    // Set while the board falls; passes seek no matches while it is set.
    bool CheckTrickleBeforeMatches = false;
    bool shouldLoopForJobTrigger = true;

private:
    void RunPass();
    void LogCascadeLimit() const;

    GameBoard* _gameBoard;
    std::vector<BoardItem*> _powerUpsToHitViaSwipe;
    int _CascadeCount = 0;
    bool _reachedCascadeLimit = false;
};
