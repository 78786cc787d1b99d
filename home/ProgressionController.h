#pragma once

#include <optional>

#include "foundation/cache/CachedValue.h"
#include "foundation/cache/SerializableInt.h"

class LevelController;

// The player's progress through the saga and the rules that turn a finished game into
// progress. Every value lives in the preference store as {"_value":n} under its key, is
// read on first use and written at once on every change, so progress survives restarts and
// a level's result reaches the home screen only through these values.
//
// One per process, made by the application over the saga's catalogue and handed to the
// game director (start and end of each game) and the home screen (what to show and play
// next). Two controllers over one store would each keep their own copies of the values.
class ProgressionController {
public:
    static constexpr const char* MAX_SAGA_LEVEL_COMPLETED_KEY = "maxSagaLevelCompleted";
    static constexpr const char* MAX_SAGA_LEVEL_ANIMATED_TO_KEY = "maxSagaLevelAnimatedTo";
    static constexpr const char* MAX_WORLD_COMPLETED_KEY = "maxWorldCompleted";
    static constexpr const char* CURRENT_WORLD_KEY = "currentWorld";
    static constexpr const char* TOTAL_WINS_KEY = "totalWins";
    static constexpr const char* TOTAL_LOSSES_KEY = "totalLosses";
    static constexpr const char* SCORE_KEY = "score";
    // A plain integer entry (not JSON): 1 while a game is in progress, absent otherwise.
    static constexpr const char* GAMESTART_KEY = "isPlayingGame";

    static constexpr const char* ALREADY_STARTED_WARNING =
        "HAD ALREADY STARTED A GAME!!! CHEATER AND/OR GAME CRASHED!!!";
    static constexpr const char* NOT_STARTED_WARNING = "HAD NOT ALREADY STARTED A GAME!!!";

    // The catalogue must outlive the controller.
    explicit ProgressionController(const LevelController& catalogue);
    ProgressionController(const ProgressionController&) = delete;
    ProgressionController& operator=(const ProgressionController&) = delete;

    // The highest saga level won; 0 for a new player.
    int MaxSagaLevelCompleted() { return _maxSagaLevelCompleted.Value(); }
    void SetMaxSagaLevelCompleted(int value) { _maxSagaLevelCompleted.SetValue(value); }
    // The highest won level the home screen has celebrated.
    int MaxSagaLevelAnimatedTo() { return _maxSagaLevelAnimatedTo.Value(); }
    void SetMaxSagaLevelAnimatedTo(int value) { _maxSagaLevelAnimatedTo.SetValue(value); }
    int MaxWorldCompleted() { return _maxWorldCompleted.Value(); }
    void SetMaxWorldCompleted(int value) { _maxWorldCompleted.SetValue(value); }
    int TotalWins() { return _totalWins.Value(); }
    void SetTotalWins(int value) { _totalWins.SetValue(value); }
    int TotalLosses() { return _totalLosses.Value(); }
    void SetTotalLosses(int value) { _totalLosses.SetValue(value); }
    int Score() { return _score.Value(); }
    void SetScore(int value) { _score.SetValue(value); }

    // The world whose page the home screen opens on. The first read with nothing stored (or
    // an unreadable text) stores 1. A stored world outside the catalogue reads as the
    // nearest world in it (and is stored so), so the home screen never opens on a page
    // that does not exist.
    int CurrentWorld();
    void SetCurrentWorld(int value) { _currentWorld.SetValue(value); }

    // Every level of the catalogue has been won.
    bool IsAtEndOfContent();
    // The next saga level; none at the end of content.
    std::optional<int> NextLevel();
    int WorldNumForNextLevel();
    // The next level lies in a world the home screen has not moved to yet.
    bool IsInBetweenWorlds();

    // A game started (the objectives were shown).
    void StartNewGame();
    // A game ended. Counts only a game that StartNewGame announced; a win of a saga level
    // beyond the highest won advances it, and the completed-world mark with it.
    void CompleteGame(int globalLevelNumber, int worldNumber, bool didWin);
    void CompleteWorld(int world);
    // The home screen's slide to the new world has begun.
    void ReachedNewWorld(int newWorldNumber) { SetCurrentWorld(newWorldNumber); }
    // The home screen has celebrated every won level.
    void UpdateSagaLevelAnimationTo() { SetMaxSagaLevelAnimatedTo(MaxSagaLevelCompleted()); }

private:
    const LevelController& _catalogue;
    CachedValue<SerializableInt> _maxSagaLevelCompleted;
    CachedValue<SerializableInt> _maxSagaLevelAnimatedTo;
    CachedValue<SerializableInt> _maxWorldCompleted;
    CachedValue<SerializableInt> _currentWorld;
    CachedValue<SerializableInt> _totalWins;
    CachedValue<SerializableInt> _totalLosses;
    CachedValue<SerializableInt> _score;
};
