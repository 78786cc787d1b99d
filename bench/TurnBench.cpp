#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/AllocationSites.h"
#include "bench/BoardBenchSupport.h"
#include "bench/TurnScenarios.h"
#include "board/model/GameBoard.h"
#include "board/rules/BoardItemPotentialMatch.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "board/rules/cascade/DizMatchCascade.h"
#include "board/rules/cascade/RestCascades.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"
#include "presentation/BIVAnimationPhaseManager.h"

namespace {

using solvane::bench::AllocationCount;
using solvane::bench::BenchGame;
using solvane::bench::ChooseSwap;
using solvane::bench::Population;
using solvane::bench::PrepareTurn;
using solvane::bench::ScenarioFor;
using solvane::bench::Swap;
using solvane::bench::TurnBoard;
using solvane::bench::TurnScenario;

// Turns played before the measured ones: pools, scratch lists and the
// engine's containers grow to their working size there.
constexpr int WARM_UP_TURNS = 3;

double PerUnit(std::size_t total, std::size_t units) {
    return units ? static_cast<double>(total) / static_cast<double>(units) : 0.0;
}

// The allocations of one more (untimed) run of the work, split into the
// model's and the presentation's, as counters per pass; the work answers the
// passes it ran.
template <class Work>
void CountAllocationHalves(benchmark::State& state, const std::string& name, Work&& work) {
    solvane::bench::AllocationSites sites;
    std::size_t passes = 0;
    sites.Record([&] { passes = work(); });
    state.counters["model_allocations_per_pass"] = PerUnit(sites.ModelCount(), passes);
    state.counters["presentation_allocations_per_pass"] =
        PerUnit(sites.PresentationCount(), passes);
    sites.PrintIfRequested(name);
}

// One whole synchronous turn of a swap on a 9 x 9 board, as the input handler
// starts it once the swap has exchanged the davi: spending the move, the
// cascade loop to the end, starting the queued animations and the first run
// of the end-of-turn steps (with its possible-move search). The board is
// rebuilt, the same every time, outside the timed part.
void BM_ResolveTurn(benchmark::State& state, TurnBoard board, const char* name) {
    const TurnScenario scenario = ScenarioFor(board);
    BenchGame game(scenario.seed);
    const std::optional<Swap> swap = ChooseSwap(game, scenario, board);
    if (!swap) {
        state.SkipWithError("the board offered no swap that makes a match");
        return;
    }
    for (int i = 0; i < WARM_UP_TURNS; ++i) {
        PrepareTurn(game, scenario, *swap);
        game.PerformSwapTurn(swap->a, swap->b);
    }

    std::size_t allocations = 0;
    std::size_t passes = 0;
    std::size_t turns = 0;
    bool performed = true;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareTurn(game, scenario, *swap);
        state.ResumeTiming();
        const std::size_t before = AllocationCount();
        performed = game.PerformSwapTurn(swap->a, swap->b) && performed;
        allocations += AllocationCount() - before;
        passes += static_cast<std::size_t>(game.Turns().LastTurnCascadeCount());
        ++turns;
    }
    state.counters["cascade_passes"] = PerUnit(passes, turns);
    state.counters["allocations_per_turn"] = PerUnit(allocations, turns);
    state.counters["allocations_per_pass"] = PerUnit(allocations, passes);
    // The model's and the presentation's shares, per pass.
    PrepareTurn(game, scenario, *swap);
    CountAllocationHalves(state, name, [&] {
        game.PerformSwapTurn(swap->a, swap->b);
        return static_cast<std::size_t>(game.Turns().LastTurnCascadeCount());
    });
    if (game.LoggedErrors() != 0)
        state.SkipWithError("the turns logged errors");
    else if (!performed)
        state.SkipWithError("the turn was refused");
    else if (game.Turns().LastTurnReachedCascadeLimit())
        state.SkipWithError("the turn ran into the cascade limit");
    else if (turns && passes / turns < 2)
        state.SkipWithError("the swap cleared nothing");
    else if (allocations != 0)
        state.SkipWithError("the timed turns allocated memory");
}
BENCHMARK_CAPTURE(BM_ResolveTurn, plain, TurnBoard::Plain, "BM_ResolveTurn/plain")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ResolveTurn, powerups, TurnBoard::PowerUps, "BM_ResolveTurn/powerups")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ResolveTurn, trickle, TurnBoard::Trickle, "BM_ResolveTurn/trickle")
    ->Unit(benchmark::kMicrosecond);

// The match step's allocations on a board where nothing matches: every pass
// of a turn runs it once the board has come to rest.
double MatchStepAllocationsOnRestingBoard(BenchGame& game) {
    GameBoard& board = game.Build(solvane::bench::FullRandomLevel9x9(), Population::AsLevelStarts);
    RestCascades loop(&board);
    constexpr int RUNS = 16;
    for (int i = 0; i < WARM_UP_TURNS; ++i)
        DizMatchCascade(&board, &loop).Work();
    const std::size_t before = AllocationCount();
    for (int i = 0; i < RUNS; ++i)
        DizMatchCascade(&board, &loop).Work();
    return PerUnit(AllocationCount() - before, RUNS);
}

// One pass of the match step on a board holding four matches: the glob
// search and the shape test, grass and soil spreading, the hits with the
// queued breaks, and the three power-ups the shapes award.
void BM_MatchStep(benchmark::State& state) {
    BenchGame game(12);
    const LevelData level = solvane::bench::SeveralMatchesLevel9x9();
    auto prepare = [&] {
        game.Board().PhaseManager().TriggerAllAnimationPhases();
        game.Settle();
        game.Build(level, Population::AsPainted);
    };
    game.Build(level, Population::AsPainted);
    for (int i = 0; i < WARM_UP_TURNS; ++i) {
        prepare();
        RestCascades loop(&game.Board());
        DizMatchCascade(&game.Board(), &loop).Work();
    }

    std::size_t allocations = 0;
    std::size_t passes = 0;
    std::size_t matches = 0;
    bool triggered = true;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        RestCascades loop(&game.Board());
        state.ResumeTiming();
        const std::size_t before = AllocationCount();
        DizMatchCascade step(&game.Board(), &loop);
        step.Work();
        allocations += AllocationCount() - before;
        matches += step.AllMatches().size();
        triggered = triggered && step.DidTrigger();
        ++passes;
    }
    state.counters["matches"] = PerUnit(matches, passes);
    state.counters["allocations_per_pass"] = PerUnit(allocations, passes);
    prepare();
    {
        RestCascades loop(&game.Board());
        CountAllocationHalves(state, "BM_MatchStep", [&] {
            DizMatchCascade(&game.Board(), &loop).Work();
            return std::size_t{1};
        });
    }
    const double restingAllocations = MatchStepAllocationsOnRestingBoard(game);
    state.counters["allocations_on_resting_board"] = restingAllocations;
    if (game.LoggedErrors() != 0)
        state.SkipWithError("the match step logged errors");
    else if (!triggered || matches != passes * 4)
        state.SkipWithError("the board did not hold its four matches");
    else if (allocations != 0 || restingAllocations != 0)
        state.SkipWithError("the match step allocated memory");
}
BENCHMARK(BM_MatchStep)->Unit(benchmark::kMicrosecond);

}  // namespace
