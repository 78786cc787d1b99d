#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/BoardBenchSupport.h"
#include "board/model/BoardItemTemplates.h"
#include "board/model/GameBoard.h"
#include "board/rules/shuffle/ShuffleJob.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "presentation/BoardItemVisualTemplates.h"

namespace {

// Nine blocks of two by two davi walled off by gaps. A swap never leaves its
// block and never changes a block's colours, and no shape fits inside a block
// that is not already a match, so no arrangement ever offers a move: the
// shuffle tries all its arrangements, each with a full possible-move search
// over 36 movable davi, and then puts the board back.
constexpr const char* NO_ARRANGEMENT_9X9 =
    "R G # B Y # P R #\n"
    "B Y # R G # Y B #\n"
    "# # # # # # # # #\n"
    "G P # Y R # G B #\n"
    "R B # P G # B Y #\n"
    "# # # # # # # # #\n"
    "Y R # G B # R P #\n"
    "P G # B R # Y G #\n"
    "# # # # # # # # #";

void BM_ShuffleWorstCase(benchmark::State& state) {
    engine::ApplicationSettings settings;
    settings.clock = std::make_shared<engine::ManualClock>();
    engine::Application app(settings);
    engine::Random::InitState(11);
    RegisterBoardItemTemplates();
    RegisterBoardItemVisualTemplates();
    GameBoard* board =
        solvane::bench::MakeBoardAsPainted(solvane::bench::LevelFromRows(NO_ARRANGEMENT_9X9));
    int tried = 0;
    bool found = false;
    auto shuffle = [&] {
        ShuffleJob job(board, &ShuffleJob::HasMoveAndNoMatch, false);
        job.Work();
        tried = job.ArrangementsTried();
        found = job.FoundArrangement();
    };
    shuffle();

    const std::size_t allocationsBefore = solvane::bench::AllocationCount();
    std::size_t iterations = 0;
    for (auto _ : state) {
        shuffle();
        benchmark::DoNotOptimize(found);
        ++iterations;
    }
    const std::size_t allocations = solvane::bench::AllocationCount() - allocationsBefore;
    state.counters["allocations_per_shuffle"] =
        iterations ? static_cast<double>(allocations) / static_cast<double>(iterations) : 0;
    state.counters["arrangements"] = tried;
    if (found || tried != ShuffleJob::MAX_ARRANGEMENTS)
        state.SkipWithError("the board was meant to have no arrangement with a move");
}
BENCHMARK(BM_ShuffleWorstCase)->Unit(benchmark::kMillisecond);

}  // namespace
