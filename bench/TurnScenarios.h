#pragma once

#include <cstdint>
#include <optional>

#include "bench/BoardBenchSupport.h"
#include "board/level/LevelData.h"
#include "foundation/grid/IntVector2.h"

namespace solvane::bench {

struct Swap {
    IntVector2 a;
    IntVector2 b;
};

enum class TurnBoard { Plain, PowerUps, Trickle };

struct TurnScenario {
    LevelData level;
    // The seed of the board's colours and of every diz that enters it: with
    // it, the turn's course (and so its figures) is the same on every run.
    std::uint32_t seed;
};

// With these seeds the plain turn runs 10 cascade passes, the power-up chain
// 35 and the trickle turn 67 (the counter cascade_passes shows it).
TurnScenario ScenarioFor(TurnBoard board);

// The board rebuilt as it was and the swap made in the model, so that what
// follows is the turn alone.
void PrepareTurn(BenchGame& game, const TurnScenario& scenario, const Swap& swap);

// Plain: the search's first move. Power-ups: the meteor swapped into its
// row. Trickle: of every move, the one whose turn runs the most passes, which
// on this board are the diagonal slides under the shelves. Empty when the
// board offers no swap that makes a match.
std::optional<Swap> ChooseSwap(BenchGame& game, const TurnScenario& scenario, TurnBoard board);

// Four colours, each row of period four and the rows alternating two
// patterns: no diz completes a shape in one move, so the yes/no move search
// has to try every move before it can answer no.
LevelData NoMoveLevel9x9();

}  // namespace solvane::bench
