/*
 * Builds the levels and boards that the benchmarks run on, and drives one complete game in
 * simulated time. Levels are painted as rows of letters, which become board cells and then a
 * LevelData; a board is instantiated from its template, initialised with the level and filled,
 * either by the game's own population or exactly as painted. BenchGame puts an engine, a director
 * and an input manager around one board, which it reuses for every Build. A turn needs Build, then
 * SwapInModel, then PerformSwapTurn, and after that frames until IsSettled holds. Time moves only
 * when the engine is stepped, by Frame or Settle.
 */
#include "bench/BoardBenchSupport.h"

#include <unistd.h>

#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "board/level/GoalData.h"
#include "board/model/BoardItemTemplates.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/population/PopulateGameBoardViaLevelData.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameInfo.h"
#include "flow/game/GameInputManager.h"
#include "presentation/BoardItemVisualTemplates.h"

namespace solvane::bench {

namespace {

constexpr int SIDE = 9;
// Enough moves for any benchmark; the goal asks for more reds than it can clear.
constexpr int BENCH_MOVES = 1000000;
// Over BENCH_MOVES turns this would take 1000 reds cleared per turn on average, while the boards
// painted here have 81 cells. It still fits a 32-bit int.
constexpr int UNREACHABLE_GOAL = 1000000000;
// Settling runs coarse frames: nothing of it is measured.
constexpr double SETTLE_FRAME = 0.1;
// Seconds of game time, added up from the steps, not time on the wall clock.
constexpr double SETTLE_LIMIT = 60.0;
// After the last turn is over, the longest break (a flight to the goal
// display) still needs this long before its visual is back in its pool.
constexpr double BREAKS_PLAY_OUT = 3.0;

// None also means "not a colour letter": CellOf relies on it to pass the letter on to PowerUpOf,
// so a letter may stand in only one of the two switches.
DizColor ColorOf(char letter) {
    switch (letter) {
        case 'R':
            return DizColor::Red;
        case 'G':
            return DizColor::Green;
        case 'B':
            return DizColor::Blue;
        case 'Y':
            return DizColor::Yellow;
        case 'P':
            return DizColor::Purple;
        case 'C':
            return DizColor::Cyan;
        case '?':
        case 'K':
            return DizColor::Random;
        default:
            return DizColor::None;
    }
}

// Reached only for letters that ColorOf does not know. An unknown letter raises no error and gives
// a default descriptor.
DizDescriptor PowerUpOf(char letter) {
    switch (letter) {
        case 'M':
        case 'W':
        case 'X': {
            DizDescriptor meteor(BoardItemType::MeteorDiz, DizColor::None);
            meteor.direction = letter == 'M'   ? DizDirection::Horizontal
                               : letter == 'W' ? DizDirection::Vertical
                                               : DizDirection::Cross;
            return meteor;
        }
        case 'H':
            return DizDescriptor(BoardItemType::BlackholeDiz, DizColor::None);
        case 'A':
            return DizDescriptor(BoardItemType::AirplaneDiz, DizColor::None);
        case 'D':
            return DizDescriptor(BoardItemType::DiscoballDiz, DizColor::None);
        default:
            return DizDescriptor();
    }
}

BoardCell CellOf(char letter) {
    BoardCell cell;
    cell.space = BoardSpaceDescriptor(letter == '#' ? BoardItemType::GapSpace
                                                    : BoardItemType::EmptyBoardSpace);
    // Gaps and empty spaces leave here with the diz and tile as BoardCell creates them.
    if (letter == '#' || letter == '.')
        return cell;
    if (ColorOf(letter) != DizColor::None)
        cell.diz = DizDescriptor(BoardItemType::ClassicDiz, ColorOf(letter));
    else
        cell.diz = PowerUpOf(letter);
    // K has already received its random diz above, since ColorOf treats it like '?'; only the tile
    // is added here.
    if (letter == 'K') {
        cell.tile = TileDescriptor(BoardItemType::BlockTile);
        cell.tile.health = 1;
    }
    return cell;
}

}  // namespace

LevelData FullRandomLevel9x9() {
    std::vector<BoardCell> cells(static_cast<std::size_t>(SIDE * SIDE));
    for (BoardCell& cell : cells) {
        cell.space = BoardSpaceDescriptor(BoardItemType::EmptyBoardSpace);
        cell.diz = DizDescriptor(BoardItemType::ClassicDiz, DizColor::Random);
    }
    LevelData level;
    level.SetBoard(SIDE, SIDE, std::move(cells));
    level.SetColorSpawnOption(SpawnOption::StandardColors_5);
    return level;
}

// The first row sets the width, so every later row needs at least as many letters; extra ones are
// ignored. Blank lines are skipped, and text without any letters gives a board of 0 by 0.
LevelData LevelFromRows(std::string_view rows) {
    std::vector<std::vector<char>> parsed;
    std::istringstream lines{std::string(rows)};
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<char> row;
        for (const char c : line) {
            if (c != ' ')
                row.push_back(c);
        }
        if (!row.empty())
            parsed.push_back(std::move(row));
    }
    const int height = static_cast<int>(parsed.size());
    const int width = height ? static_cast<int>(parsed.front().size()) : 0;
    std::vector<BoardCell> cells(static_cast<std::size_t>(width * height));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            // Text runs from the top down, while y counts from the bottom up. With nine rows, y =
            // 8 reads the first line and y = 0 the last.
            const char letter =
                parsed[static_cast<std::size_t>(height - 1 - y)][static_cast<std::size_t>(x)];
            // Cells are stored column by column, each from the bottom up: in a board nine high,
            // (3, 4) goes to index 4 + 3 * 9 = 31.
            cells[static_cast<std::size_t>(y + x * height)] = CellOf(letter);
        }
    }
    LevelData level;
    level.SetBoard(width, height, std::move(cells));
    return level;
}

// The swap brings the M from (3, 4) to (4, 4). Its row holds W at (1, 4) and (7, 4); their columns
// hold M at (1, 7), H at (1, 1), A at (7, 7) and M at (7, 1). Moving any of these letters changes
// the chain, and the swap constants must follow the first M.
LevelData PowerUpLevel9x9() {
    LevelData level = LevelFromRows(
        "? ? ? ? ? ? ? ? ?\n"
        "? M ? ? ? X ? A ?\n"
        "? ? ? ? ? ? ? ? ?\n"
        "? ? ? H ? ? ? ? ?\n"
        "? W ? M ? ? ? W ?\n"
        "? ? ? ? ? ? D ? ?\n"
        "? ? ? ? ? ? ? ? ?\n"
        "? H ? W ? ? ? M ?\n"
        "? ? ? ? ? ? ? ? ?");
    level.SetColorSpawnOption(SpawnOption::StandardColors_5);
    return level;
}

// The shelves lie at y = 6 (x = 1, 2, 6, 7) and at y = 3 (x = 3 and 5).
LevelData TrickleLevel9x9() {
    LevelData level = LevelFromRows(
        "# ? ? ? ? ? ? ? #\n"
        "? ? ? ? ? ? ? ? ?\n"
        "? K K ? ? ? K K ?\n"
        "? ? ? ? ? ? ? ? ?\n"
        "? ? ? ? ? ? ? ? ?\n"
        "? ? ? K ? K ? ? ?\n"
        "? ? ? ? ? ? ? ? ?\n"
        "? ? ? ? ? ? ? ? ?\n"
        "# ? ? ? ? ? ? ? #");
    level.SetColorSpawnOption(SpawnOption::StandardColors_5);
    return level;
}

// The matches, as (x, y): purple from (1, 7) to (5, 7) and from (8, 2) to (8, 5), cyan from (0, 0)
// to (2, 0), and the cyan T from (2, 5) to (4, 5) with its stem down to (3, 3).
LevelData SeveralMatchesLevel9x9() {
    // Rows of period four in four colours, alternating two patterns, hold no
    // match; the cyan and purple cells, colours found nowhere else, make the
    // four matches and nothing more.
    LevelData level = LevelFromRows(
        "R G B Y R G B Y R\n"
        "B P P P P P R G B\n"
        "R G B Y R G B Y R\n"
        "B Y C C C Y R G P\n"
        "R G B C R G B Y P\n"
        "B Y R C B Y R G P\n"
        "R G B Y R G B Y P\n"
        "B Y R G B Y R G B\n"
        "C C C Y R G B Y R");
    level.SetColorSpawnOption(SpawnOption::StandardColors_5);
    return level;
}

namespace {

GameBoard* MakeInitialisedBoard(const LevelData& level) {
    engine::GameObject* object = engine::Resources::Instantiate(GameBoard::TEMPLATE_PATH, nullptr);
    auto* board = object->GetComponent<GameBoard>();
    board->InitializeGameBoard(level, nullptr);
    return board;
}

// Items are notified in a second pass, once all of them have been created, so none hears of a
// populated board that is still partly filled.
void FillAsPainted(GameBoard* board, const LevelData& level) {
    PopulateGameBoardViaLevelData(board, level).CreateBoardItemCommands();
    board->ItemPicker().ForeachBoardItem([](BoardItem& item) { item.OnBoardPopulated(); });
}

}  // namespace

GameBoard* MakePopulatedBoard(const LevelData& level) {
    GameBoard* board = MakeInitialisedBoard(level);
    board->PopulateGameBoard(level);
    return board;
}

// Unlike FillAsPainted, this does not call OnBoardPopulated on the items.
GameBoard* MakeBoardAsPainted(const LevelData& level) {
    GameBoard* board = MakeInitialisedBoard(level);
    PopulateGameBoardViaLevelData(board, level).CreateBoardItemCommands();
    return board;
}

// --- BenchGame ------------------------------------------------------------------

class BenchGame::CountingLogSink final : public engine::ILogSink {
public:
    // Drops the message and counts by level alone; warnings and lower levels leave the count as it
    // is.
    void Write(engine::LogLevel level, std::string_view) override {
        if (level == engine::LogLevel::Error || level == engine::LogLevel::Exception)
            ++errors;
    }
    std::size_t errors = 0;
};

BenchGame::BenchGame(std::uint32_t seed)
    : _logSink(std::make_shared<CountingLogSink>()),
      _previousLogSink(engine::Log::Sink()),
      _seed(seed) {
    engine::Log::SetSink(_logSink);
    static int games = 0;
    // The process id and the running number keep the folders of parallel processes, and of several
    // games in one process, apart.
    _dataDir = std::filesystem::temp_directory_path() /
               ("solvane-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++games));
    std::filesystem::create_directories(_dataDir);
    _clock = std::make_shared<engine::ManualClock>();
    engine::ApplicationSettings settings;
    settings.clock = _clock;
    settings.persistentDataPath = _dataDir / "data";
    settings.temporaryCachePath = _dataDir / "cache";
    _app = std::make_unique<engine::Application>(settings);
    _prefs = std::make_unique<engine::ScopedPrefsStore>();
    engine::Random::InitState(_seed);
    RegisterBoardItemTemplates();
    RegisterBoardItemVisualTemplates();
    _inputManager = std::make_unique<GameInputManager>();
    _director = std::make_unique<GameDirector>();
    _inputManager->Init(_director.get());
}

BenchGame::~BenchGame() {
    // The board's sequences and visuals go with the engine, before the
    // director and the input manager they call.
    _app.reset();
    _director.reset();
    _inputManager.reset();
    _prefs.reset();
    // Restored only after the engine and managers are gone, so whatever they log while being
    // destroyed still goes to the counting sink.
    engine::Log::SetSink(_previousLogSink);
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing out of the destructor; a
    // leftover folder is accepted.
    std::filesystem::remove_all(_dataDir, ignored);
}

// Works on a copy of the level, because the moves and goals are replaced. The items of the
// previous board are recycled before the director starts the new game, and the director receives
// the board only once it is filled.
GameBoard& BenchGame::Build(const LevelData& level, Population population) {
    LevelData played = level;
    played.SetMoves(BENCH_MOVES);
    played.SetGoals({GoalData::ViaColor(UNREACHABLE_GOAL, DizColor::Red)});
    if (_board)
        _board->RecycleBoardItems();
    _director->InitializeWithGameInfo(
        GameInfo("bench", std::make_shared<const LevelData>(played), 1, 1));
    if (!_board) {
        engine::GameObject* object =
            engine::Resources::Instantiate(GameBoard::TEMPLATE_PATH, nullptr);
        _board = object->GetComponent<GameBoard>();
    }
    // Seeded after the director and the template are set up, so that numbers drawn there, or by
    // earlier turns, cannot change the board. The first Build instantiates and later ones do not,
    // yet both start from the same random state.
    engine::Random::InitState(_seed);
    _board->InitializeGameBoard(played, _director.get());
    if (population == Population::AsPainted)
        FillAsPainted(_board, played);
    else
        _board->PopulateGameBoard(played);
    _director->SetGameBoardInstance(_board);
    _inputManager->SetCurrentInputMode(GameInputMode::PlayMode);
    return *_board;
}

// Needs a board from Build. Both cells are checked before anything moves, so a false result leaves
// the board unchanged.
bool BenchGame::SwapInModel(IntVector2 a, IntVector2 b) {
    Diz* dizA = _board->GetDiz(a);
    if (!dizA || !_board->GetDiz(b))
        return false;
    _board->SwapDizIndices(dizA, b, false);
    return true;
}

// Call it after SwapInModel has returned true, with the same cells in the same order. For the
// power-up swap, the meteor from (3, 4) now stands at (4, 4) and is passed first.
bool BenchGame::PerformSwapTurn(IntVector2 a, IntVector2 b) {
    // After the model's swap the davi stand in each other's cells.
    return Turns().PerformGameBoardTurnViaSwipe(_board->GetDiz(b), _board->GetDiz(a));
}

std::size_t BenchGame::LoggedErrors() const {
    return _logSink->errors;
}

GameBoardTurnPreformer& BenchGame::Turns() const {
    return _board->TurnPreformer();
}

void BenchGame::Frame() {
    _app->Step(FRAME);
}

// The board is tested first because Turns() dereferences it; before the first Build the answer is
// false.
bool BenchGame::IsSettled() const {
    return _board && !Turns().IsTurnInProgress() && Turns().RunningSequenceCount() == 0 &&
           !_board->HasAnimatingDavi();
}

// Steps until settled or out of time, then always plays the rest period, and checks again because
// those frames could start something new. Before the first Build it runs through both periods,
// about 630 coarse frames, and returns false.
bool BenchGame::Settle() {
    double played = 0;
    while (!IsSettled() && played < SETTLE_LIMIT) {
        _app->Step(SETTLE_FRAME);
        played += SETTLE_FRAME;
    }
    for (double rest = 0; rest < BREAKS_PLAY_OUT; rest += SETTLE_FRAME)
        _app->Step(SETTLE_FRAME);
    return IsSettled();
}

}  // namespace solvane::bench
