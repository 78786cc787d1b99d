// Plays one operation of the board a given number of times with callgrind
// instrumenting only those operations, so that `bench/turn-instructions`
// can report exact instruction counts per operation. Outside valgrind the
// toggles do nothing and the program only plays.
//
//   solvane_turn_instructions plain|powerups|trickle|no_move_search COUNT

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "bench/BoardBenchSupport.h"
#include "bench/TurnScenarios.h"
#include "board/model/BoardItemTemplates.h"
#include "board/model/GameBoard.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "presentation/BoardItemVisualTemplates.h"

namespace {

using namespace solvane::bench;

// Runs before the measured ones: pools, scratch lists and the engine's
// containers grow to their working size there, as in the benchmarks.
constexpr int WARM_UP = 3;

// Only the operation is instrumented, so only it is counted; the setup runs
// uninstrumented, which also keeps it fast under valgrind.
template <class Operation>
void Measured(Operation&& operation) {
    CALLGRIND_START_INSTRUMENTATION;
    operation();
    CALLGRIND_STOP_INSTRUMENTATION;
}

int PlayTurns(TurnBoard board, int count) {
    const TurnScenario scenario = ScenarioFor(board);
    BenchGame game(scenario.seed);
    const std::optional<Swap> swap = ChooseSwap(game, scenario, board);
    if (!swap) {
        std::fprintf(stderr, "turn-instructions: the board offered no matching swap\n");
        return 1;
    }
    for (int i = 0; i < WARM_UP; ++i) {
        PrepareTurn(game, scenario, *swap);
        game.PerformSwapTurn(swap->a, swap->b);
    }
    bool performed = true;
    int passes = 0;
    for (int i = 0; i < count; ++i) {
        PrepareTurn(game, scenario, *swap);
        Measured([&] { performed = game.PerformSwapTurn(swap->a, swap->b) && performed; });
        passes = game.Turns().LastTurnCascadeCount();
    }
    game.Settle();
    if (!performed || game.LoggedErrors() != 0 || passes < 2) {
        std::fprintf(stderr,
                     "turn-instructions: the turn was refused, logged errors or cleared nothing\n");
        return 1;
    }
    std::fprintf(stderr, "turn-instructions: %d cascade passes per turn\n", passes);
    return 0;
}

int SearchWithoutMove(int count) {
    engine::ApplicationSettings settings;
    settings.clock = std::make_shared<engine::ManualClock>();
    engine::Application app(settings);
    engine::Random::InitState(7);
    RegisterBoardItemTemplates();
    RegisterBoardItemVisualTemplates();
    GameBoard* board = MakeBoardAsPainted(NoMoveLevel9x9());
    bool any = false;
    for (int i = 0; i < WARM_UP; ++i)
        any = board->ConnectionsAvailable() || any;
    for (int i = 0; i < count; ++i)
        Measured([&] { any = board->ConnectionsAvailable() || any; });
    if (any) {
        std::fprintf(stderr, "turn-instructions: the board without a move offered one\n");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc == 3 ? std::atoi(argv[2]) : 0;
    if (count <= 0) {
        std::fprintf(stderr, "usage: %s plain|powerups|trickle|no_move_search COUNT\n", argv[0]);
        return 2;
    }
    const std::string_view what = argv[1];
    if (what == "plain")
        return PlayTurns(TurnBoard::Plain, count);
    if (what == "powerups")
        return PlayTurns(TurnBoard::PowerUps, count);
    if (what == "trickle")
        return PlayTurns(TurnBoard::Trickle, count);
    if (what == "no_move_search")
        return SearchWithoutMove(count);
    std::fprintf(stderr, "turn-instructions: unknown operation '%s'\n", argv[1]);
    return 2;
}
