#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/AllocationSites.h"
#include "bench/BoardBenchSupport.h"
#include "board/model/GameBoard.h"

namespace {

using solvane::bench::BenchGame;
using solvane::bench::Population;

// A turn's animation that never settles within this is a fault of the board.
constexpr int MAX_FRAMES_PER_TURN = 60 * 60;

// The power-up board's chain reaction (the turn of BM_ResolveTurn/powerups),
// set off on a freshly built board; the turn itself is not what is measured.
void StartTurn(BenchGame& game, const LevelData& level) {
    game.Settle();
    game.Build(level, Population::AsLevelStarts);
    game.SwapInModel(solvane::bench::POWER_UP_SWAP_A, solvane::bench::POWER_UP_SWAP_B);
    game.PerformSwapTurn(solvane::bench::POWER_UP_SWAP_A, solvane::bench::POWER_UP_SWAP_B);
}

// Frames of one turn's animation, from the turn to the settled board.
int PlayTurn(BenchGame& game) {
    int frames = 0;
    while (!game.IsSettled() && frames < MAX_FRAMES_PER_TURN) {
        game.Frame();
        ++frames;
    }
    return frames;
}

// One headless frame of 1/60 s of the game board while a cascade animates:
// every behaviour's update, the visuals' queued falls, breaks and reveals
// tweening, their phase waits polling, the turn performer's wait for the
// settled board. The turn is the same every time, so the frames measured are
// those of its animation, from its start to the board at rest, over and over;
// each new turn is set off outside the timed part.
void BM_BoardFrame(benchmark::State& state) {
    // The seed of BM_ResolveTurn/powerups: the same board and the same chain.
    BenchGame game(11);
    const LevelData level = solvane::bench::PowerUpLevel9x9();
    StartTurn(game, level);
    const int framesPerTurn = PlayTurn(game);
    StartTurn(game, level);
    PlayTurn(game);

    int frameOfTurn = framesPerTurn;
    for (auto _ : state) {
        if (frameOfTurn == framesPerTurn) {
            state.PauseTiming();
            StartTurn(game, level);
            frameOfTurn = 0;
            state.ResumeTiming();
        }
        game.Frame();
        ++frameOfTurn;
    }
    // The allocations of one whole animation, counted and placed: the timed
    // frames stop wherever the benchmark ends, part of the way through a turn.
    StartTurn(game, level);
    solvane::bench::AllocationSites sites;
    int framesPlayed = 0;
    sites.Record([&] { framesPlayed = PlayTurn(game); });
    sites.PrintIfRequested("BM_BoardFrame (the frames of one turn)");
    state.counters["frames_per_turn"] = framesPerTurn;
    state.counters["allocations_per_frame"] =
        framesPlayed ? static_cast<double>(sites.Count()) / framesPlayed : 0.0;
    if (game.LoggedErrors() != 0)
        state.SkipWithError("the frames logged errors");
    else if (framesPerTurn <= 1 || framesPerTurn >= MAX_FRAMES_PER_TURN)
        state.SkipWithError("the turn's animation did not play out");
    else if (sites.Count() != 0)
        state.SkipWithError("the animated frames allocated memory");
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
