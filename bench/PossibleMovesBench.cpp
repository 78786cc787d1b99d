#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BoardBenchSupport.h"
#include "bench/TurnScenarios.h"
#include "board/model/BoardItemTemplates.h"
#include "board/model/GameBoard.h"
#include "board/rules/BoardItemPotentialMatch.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "presentation/BoardItemVisualTemplates.h"

namespace {

enum class Question { Full, Any, AnyOnBoardWithoutMove };

// The possible-move search on a 9 x 9 board: the full ordered list (hints,
// tutorials) on a freshly populated board, and the yes/no question the turn
// asks, on the same board and on one without any move. The yes/no search must
// not allocate once the board's lists are warm; the full list allocates the
// cells of the moves it returns.
void BM_PossibleMoves(benchmark::State& state, Question question) {
    engine::ApplicationSettings settings;
    settings.clock = std::make_shared<engine::ManualClock>();
    engine::Application app(settings);
    engine::Random::InitState(7);
    RegisterBoardItemTemplates();
    RegisterBoardItemVisualTemplates();
    GameBoard* board =
        question == Question::AnyOnBoardWithoutMove
            ? solvane::bench::MakeBoardAsPainted(solvane::bench::NoMoveLevel9x9())
            : solvane::bench::MakePopulatedBoard(solvane::bench::FullRandomLevel9x9());
    std::vector<BoardItemPotentialMatch> moves;
    bool any = false;
    auto ask = [&] {
        if (question == Question::Full) {
            moves.clear();
            GameBoardMatchUtilities::GetAllGameBoardPotentialMatches(board, moves);
        } else {
            any = board->ConnectionsAvailable();
        }
    };
    for (int i = 0; i < 3; ++i)
        ask();

    const std::size_t allocationsBefore = solvane::bench::AllocationCount();
    std::size_t iterations = 0;
    for (auto _ : state) {
        ask();
        benchmark::DoNotOptimize(any);
        benchmark::DoNotOptimize(moves.data());
        ++iterations;
    }
    const std::size_t allocations = solvane::bench::AllocationCount() - allocationsBefore;
    state.counters["allocations_per_search"] =
        iterations ? static_cast<double>(allocations) / static_cast<double>(iterations) : 0;
    if (question == Question::Full) {
        state.counters["moves"] = static_cast<double>(moves.size());
        if (moves.empty())
            state.SkipWithError("the populated board offered no move");
    } else {
        if (allocations != 0)
            state.SkipWithError("the yes/no search allocated memory");
        if (any != (question == Question::Any))
            state.SkipWithError("the board's answer is not the one it was built for");
    }
}
BENCHMARK_CAPTURE(BM_PossibleMoves, full, Question::Full)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PossibleMoves, any, Question::Any)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PossibleMoves, any_without_move, Question::AnyOnBoardWithoutMove)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
