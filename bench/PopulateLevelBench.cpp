#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/BoardBenchSupport.h"
#include "board/model/BoardItemTemplates.h"
#include "board/model/GameBoard.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "presentation/BoardItemVisualTemplates.h"

namespace {

// A whole 9 x 9 level of random colours built on one board again and again:
// spaces and davi taken from the pools, accidental matches repainted, the
// shuffle check, the announcement. The items go back to their pools between
// runs, as they do between games.
void BM_PopulateLevel(benchmark::State& state) {
    engine::ApplicationSettings settings;
    settings.clock = std::make_shared<engine::ManualClock>();
    engine::Application app(settings);
    engine::Random::InitState(3);
    RegisterBoardItemTemplates();
    RegisterBoardItemVisualTemplates();
    const LevelData level = solvane::bench::FullRandomLevel9x9();
    GameBoard* board = solvane::bench::MakePopulatedBoard(level);
    auto populate = [&] {
        board->RecycleBoardItems();
        board->InitializeGameBoard(level, nullptr);
        board->PopulateGameBoard(level);
    };
    populate();

    const std::size_t allocationsBefore = solvane::bench::AllocationCount();
    std::size_t iterations = 0;
    bool playable = true;
    for (auto _ : state) {
        populate();
        ++iterations;
    }
    const std::size_t allocations = solvane::bench::AllocationCount() - allocationsBefore;
    playable = board->ConnectionsAvailable() && board->HasNoMatches();
    state.counters["allocations_per_level"] =
        iterations ? static_cast<double>(allocations) / static_cast<double>(iterations) : 0;
    if (!playable)
        state.SkipWithError("the populated board was not playable");
}
BENCHMARK(BM_PopulateLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
