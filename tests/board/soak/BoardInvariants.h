#pragma once

#include <set>
#include <string>
#include <vector>

#include "tests/support/BotGame.h"

namespace solvane::testing {

// What must hold of a bot game's board each time a turn has settled: the board
// is at rest (no diz could still fall or slide, every column is full) and
// every playable cell holds a diz, except the cells under a diz a tile holds
// in place, which nothing can reach; no match is left waiting; every item
// stands in the cell that holds it and in no other; goals only advance and
// never pass their targets; each turn spends exactly one move and begins
// exactly one turn of its own plus one per shuffle; no turn stops at the
// cascade limit; every board item a pool has handed out is in the grid;
// nothing is logged as a warning or worse and no exception is reported as
// handled. After the game, once the break animations have played, every item
// visual handed out belongs to an item in the grid.
//
// Each check answers the problems it found, one line each; none means sound.
class BoardInvariants {
public:
    explicit BoardInvariants(const BotGame& game);

    std::vector<std::string> CheckTurn(const BotTurn& turn);
    std::vector<std::string> CheckAfterGame();

private:
    void CheckCells(std::vector<std::string>& problems);
    void CheckGoals(std::vector<std::string>& problems);
    void CheckItemPools(std::vector<std::string>& problems) const;
    void CheckVisualPools(std::vector<std::string>& problems) const;
    void CheckLog(std::vector<std::string>& problems);

    const BotGame& _game;
    std::vector<int> _goalProgress;
    // Every visual pool an item of this game has drawn from.
    std::set<std::string> _visualKeys;
    std::size_t _logLinesSeen = 0;
};

}  // namespace solvane::testing
