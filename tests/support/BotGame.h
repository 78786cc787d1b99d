#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/rules/BoardItemPotentialMatch.h"
#include "engine/core/Event.h"

class GameBoard;
class GameDirector;
class GameInputManager;
class GameStateManager;
class LevelScriptableObject;

namespace engine {
class Application;
class ManualClock;
class ScopedAudio;
class ScopedPrefsStore;
}  // namespace engine

namespace solvane::testing {

class BotPlayer;

// A shipped level and where it stands in the saga.
struct BotLevel {
    std::string id;
    int globalLevelNumber;
    int worldNumber;
};

// How test reports name a level.
inline void PrintTo(const BotLevel& level, std::ostream* out) {
    *out << level.id;
}

// What one bot turn did, for the checks that follow each turn.
struct BotTurn {
    // From 1.
    int number = 0;
    BoardItemPotentialMatch move;
    int movesBefore = 0;
    int movesAfter = 0;
    // Turns the performer began while this one played out: the move's own, and
    // one for each shuffle that followed it.
    int turnsStarted = 0;
    int shuffles = 0;
    bool reachedCascadeLimit = false;
    // The board came to rest (or the game ended) in time.
    bool settled = false;
};

struct BotGameResult {
    enum class Outcome { Won, Lost, Stuck };
    Outcome outcome = Outcome::Stuck;
    int turnsPlayed = 0;
    int movesLeft = 0;
    // Why the game is Stuck.
    std::string why;
};

// One level played by the bot with one seed, headless, as the game scene
// builds a game: a director with the level's state and an input manager, the
// board from its template, initialised and populated, the soil and grass goals
// sized from the board, then the game started and played turn by turn until
// the director declares the result. The engine, its manual clock and its
// preferences are the game's own, so games never share state; the seed drives
// every random draw of the game.
class BotGame {
public:
    using TurnObserver = std::function<void(const BotTurn&)>;

    BotGame(const BotLevel& level, std::uint32_t seed);
    ~BotGame();
    BotGame(const BotGame&) = delete;
    BotGame& operator=(const BotGame&) = delete;

    // Every shipped level in saga order.
    static std::vector<BotLevel> SagaLevels();
    // The same, or none when the content cannot be read (the content tests say
    // why): for test lists made before any test runs.
    static std::vector<BotLevel> SagaLevelsOrNone();

    // Plays to the end; the observer hears of each turn once it has settled.
    // A game whose board offers no move while it is on, refuses the move it
    // offered, or whose turn never settles, stops as Stuck.
    BotGameResult Play(const TurnObserver& afterEachTurn = {});
    // Frames for that much game time (what runs on after the result).
    void RunFor(double seconds);

    const BotLevel& Level() const { return _level; }
    std::uint32_t Seed() const { return _seed; }
    GameBoard& Board() const { return *_board; }
    GameDirector& Director() const { return *_director; }
    GameStateManager& State() const;
    // The warnings, errors and exceptions logged, and the exceptions reported as
    // handled, since the game was built (the first few).
    const std::vector<std::string>& LoggedProblems() const { return _loggedProblems; }

private:
    void Build();
    void NoteProblem(const std::string& what);
    BotTurn PlayTurn(int number, const BoardItemPotentialMatch& move);

    BotLevel _level;
    std::uint32_t _seed;
    std::filesystem::path _dataDir;
    std::shared_ptr<engine::ManualClock> _clock;
    std::unique_ptr<engine::Application> _app;
    std::unique_ptr<engine::ScopedPrefsStore> _prefs;
    std::unique_ptr<engine::ScopedAudio> _audio;
    std::shared_ptr<const LevelScriptableObject> _levelAsset;
    std::unique_ptr<GameInputManager> _inputManager;
    std::unique_ptr<GameDirector> _director;
    GameBoard* _board = nullptr;
    std::unique_ptr<BotPlayer> _bot;
    std::vector<std::string> _loggedProblems;
    engine::EventHandle _logHandle = 0;
    int _turnsStarted = 0;
    bool _reachedCascadeLimit = false;
    bool _won = false;
};

}  // namespace solvane::testing
