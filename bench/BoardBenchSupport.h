#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "board/level/LevelData.h"
#include "foundation/grid/IntVector2.h"

class GameBoard;
class GameBoardTurnPreformer;
class GameDirector;
class GameInputManager;

namespace engine {
class Application;
class ILogSink;
class ManualClock;
class ScopedPrefsStore;
}  // namespace engine

namespace solvane::bench {

// A 9 x 9 level whose every cell holds a classic diz of colour Random on an
// empty space, with five spawn colours.
LevelData FullRandomLevel9x9();
// A level from rows of one letter per cell (spaces between them are ignored),
// top row first:
//   R G B Y P C  a classic diz of that colour     ?  a classic diz of a random colour
//   .            an empty space without a diz     #  a gap
//   M W X        a meteor attacking its row, its column, or both
//   H A D        a blackhole, an airplane, a discoball
//   K            a block tile over a diz of a random colour
LevelData LevelFromRows(std::string_view rows);
// Nine by nine, random colours, five spawn colours, and eleven power-ups laid
// out so that the meteor at POWER_UP_SWAP's first cell, swapped into the
// middle of its row, sets off the meteors of that row, whose columns hold
// further power-ups, and so on: one swap, a chain through most of them.
LevelData PowerUpLevel9x9();
inline constexpr IntVector2 POWER_UP_SWAP_A{3, 4};
inline constexpr IntVector2 POWER_UP_SWAP_B{4, 4};
// Nine by nine, random colours, gaps in the corners and shelves of block
// tiles: cells under a shelf are refilled only by davi sliding diagonally.
LevelData TrickleLevel9x9();
// A 9 x 9 board of fixed colours holding four matches at once: a row of
// three, a column of four, a row of five and a T of five.
LevelData SeveralMatchesLevel9x9();

// A board made from the board template, initialised with the level (no
// director) and populated from it.
GameBoard* MakePopulatedBoard(const LevelData& level);
// The same board with every cell filled exactly as painted: no repaint, no
// shuffle.
GameBoard* MakeBoardAsPainted(const LevelData& level);

// How a BenchGame fills its board.
enum class Population {
    // As a level starts: random colours repainted until no match stands and a
    // move exists.
    AsLevelStarts,
    // Every cell exactly as painted (a board with matches ready to go).
    AsPainted,
};

// One game of one board for the benchmarks that play turns and frames: an
// engine with a manual clock and a private data folder, the item and visual
// templates, a director with a game state and an input manager in play mode.
// Every Build gives the same board for the same level: Random is seeded with
// the game's seed first, so each timed turn repeats the same work.
//
// Frames only run when the benchmark asks for them (Frame, Settle).
class BenchGame {
public:
    static constexpr double FRAME = 1.0 / 60.0;

    explicit BenchGame(std::uint32_t seed);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // Returns the items of the last board to their pools and builds the level
    // again on the same board, for a game whose moves never run out and whose
    // one goal is never reached, so every turn leaves the game on.
    GameBoard& Build(const LevelData& level, Population population);
    // The model's half of a player's swap (the davi exchange their cells at
    // once); false when either cell holds no diz.
    bool SwapInModel(IntVector2 a, IntVector2 b);
    // The turn of that swap, as the input handler performs it after the swap.
    bool PerformSwapTurn(IntVector2 a, IntVector2 b);

    // One frame of FRAME seconds.
    void Frame();
    // Frames until the last turn is over (both end-of-turn runs, every
    // sequence of the performer) and the breaks it left behind have played
    // out: the pools hold every item again. Coarse frames, since none of
    // this is measured. False when that did not happen within a minute of
    // game time.
    bool Settle();
    // The last turn is over and nothing on the board moves.
    bool IsSettled() const;

    // Errors (and exceptions) logged since the game began; the log itself is
    // discarded, as in a release build of the game.
    std::size_t LoggedErrors() const;

    GameBoard& Board() const { return *_board; }
    GameBoardTurnPreformer& Turns() const;
    GameDirector& Director() const { return *_director; }
    engine::Application& App() const { return *_app; }

private:
    class CountingLogSink;

    std::shared_ptr<CountingLogSink> _logSink;
    std::shared_ptr<engine::ILogSink> _previousLogSink;
    std::filesystem::path _dataDir;
    std::shared_ptr<engine::ManualClock> _clock;
    std::unique_ptr<engine::Application> _app;
    std::unique_ptr<engine::ScopedPrefsStore> _prefs;
    std::unique_ptr<GameInputManager> _inputManager;
    std::unique_ptr<GameDirector> _director;
    GameBoard* _board = nullptr;
    std::uint32_t _seed;
};

}  // namespace solvane::bench
