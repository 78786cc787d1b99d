/*
 * Measures how long one match question takes on a full 12 x 9 board and checks that it runs
 * without touching the heap. The board is instantiated after the templates are registered, then
 * filled with a fixed colour pattern, so every run asks the same question. Each question searches
 * the board for globs, filters them against the shape table and lays a shape on each glob that is
 * left. The glob container and both vectors live outside the question, so their storage carries
 * over from one iteration to the next.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "board/level/BoardCell.h"
#include "board/level/LevelData.h"
#include "board/model/BoardItemTemplates.h"
#include "board/model/GameBoard.h"
#include "board/rules/BoardItemGlob.h"
#include "board/rules/CreateBoardSpaceAtIndices.h"
#include "board/rules/CreateDizAtIndices.h"
#include "board/rules/GameBoardGlobs.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "board/rules/PaintedBoardMatches.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "presentation/BoardItemVisualTemplates.h"

namespace {

constexpr int COLUMNS = 12;
constexpr int ROWS = 9;

// The largest board, in blocks of two columns by three rows of one colour, so
// that the search finds many globs and the shape test lays every shape.
GameBoard* MakeLargestBoard() {
    const DizColor colors[] = {DizColor::Red, DizColor::Green, DizColor::Blue, DizColor::Yellow};
    std::vector<BoardCell> cells(static_cast<std::size_t>(COLUMNS * ROWS));
    for (int x = 0; x < COLUMNS; ++x) {
        for (int y = 0; y < ROWS; ++y) {
            // Cells are stored column by column: the cell at x = 2, y = 3 has index 3 + 2 * 9 =
            // 21. The second loop below reads them with the same formula.
            BoardCell& cell = cells[static_cast<std::size_t>(y + x * ROWS)];
            cell.space = BoardSpaceDescriptor(BoardItemType::EmptyBoardSpace);
            // Integer division gives each 2 x 3 block one number, and blocks side by side or
            // stacked differ by one, so their colours differ. For x = 5, y = 7 the sum is 2 + 2 =
            // 4, and 4 % 4 picks Red.
            cell.diz = DizDescriptor(BoardItemType::ClassicDiz, colors[(x / 2 + y / 3) % 4]);
        }
    }
    LevelData level;
    level.SetBoard(COLUMNS, ROWS, cells);
    engine::GameObject* object = engine::Resources::Instantiate(GameBoard::TEMPLATE_PATH, nullptr);
    auto* board = object->GetComponent<GameBoard>();
    board->InitializeGameBoard(level, nullptr);
    for (int x = 0; x < COLUMNS; ++x) {
        for (int y = 0; y < ROWS; ++y) {
            const BoardCell& cell = cells[static_cast<std::size_t>(y + x * ROWS)];
            // The items are placed one at a time because PopulateGameBoard repaints accidental
            // matches, which would break up the blocks. Each cell gets its space before its diz.
            CreateBoardSpaceAtIndices(board, {x, y}, cell.space).Work();
            CreateDizAtIndices(board, {x, y}, cell.diz, false).Work();
        }
    }
    return board;
}

// One match-step question on the largest board: every glob, the globs some
// shape fits, and each one's winning shape and davi. The benchmark fails if an
// iteration allocates once the reused lists are warm.
void BM_GlobsAndShapeTest_12x9(benchmark::State& state) {
    engine::ApplicationSettings settings;
    settings.clock = std::make_shared<engine::ManualClock>();
    engine::Application app(settings);
    RegisterBoardItemTemplates();
    RegisterBoardItemVisualTemplates();
    GameBoard* board = MakeLargestBoard();
    const PaintedBoardMatches table;
    GameBoardGlobs globs;
    std::vector<const BoardItemGlob*> worthy;
    std::vector<BoardItem*> matched;
    std::size_t matchedDavi = 0;
    auto question = [&] {
        globs.SearchWholeBoard(board);
        GameBoardMatchUtilities::GetMatchWorthyGlobs(globs, table.Shapes(), worthy);
        matchedDavi = 0;
        for (const BoardItemGlob* glob : worthy) {
            // Clearing keeps the capacity, and it makes the size added below count this glob's
            // davi alone.
            matched.clear();
            GameBoardMatchUtilities::FindFirstCompatibleShape(&matched, *glob, table.Shapes());
            matchedDavi += matched.size();
        }
    };
    for (int i = 0; i < 3; ++i)
        question();

    const std::size_t allocationsBefore = solvane::bench::AllocationCount();
    std::size_t iterations = 0;
    for (auto _ : state) {
        question();
        benchmark::DoNotOptimize(matchedDavi);
        ++iterations;
    }
    // The difference is taken before the counters are filled, since adding named counters can
    // itself allocate.
    const std::size_t allocations = solvane::bench::AllocationCount() - allocationsBefore;
    state.counters["allocations_per_question"] =
        iterations ? static_cast<double>(allocations) / static_cast<double>(iterations) : 0;
    // Both figures come from the last question asked; the questions don't change the board, so
    // they stand for all of them.
    state.counters["globs"] = static_cast<double>(globs.GlobsOnBoard().size());
    state.counters["matched_davi"] = static_cast<double>(matchedDavi);
    if (allocations != 0)
        state.SkipWithError("the glob search or the shape test allocated memory");
    // Without any worthy glob the shape test would never run, and a count of zero allocations
    // would prove nothing.
    if (worthy.empty())
        state.SkipWithError("the board held no match");
}
BENCHMARK(BM_GlobsAndShapeTest_12x9)->Unit(benchmark::kMicrosecond);

}  // namespace
