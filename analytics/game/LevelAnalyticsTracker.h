#pragma once

#include <cstdint>
#include <string>

#include "foundation/collections/OrderedMap.h"
#include "home/IGPUType.h"

class GameDirector;

// The analytics of one played game: which level it is, its attempt number at that level,
// and what happened during it that the level's end report carries (board shuffles, uses of
// each in-game power-up). One per game, made and kept by the director; making one counts
// an attempt of its level at once, in the store, so an abandoned game still counts.
// Counting never fails.
class LevelAnalyticsTracker {
public:
    static constexpr const char* ATTEMPTS_PER_LEVEL_KEY = "LevelAnalytics_AttemptsPerLevel";

    // Reads the level from the director's game state, which must be initialised, and
    // whether the player is at the end of the content from its progression (none: no).
    explicit LevelAnalyticsTracker(GameDirector& director);
    // Games made so far for a level; 0 for one never played.
    static int GetAttemptNumber(int globalLevelNumber);
    LevelAnalyticsTracker(const LevelAnalyticsTracker&) = delete;
    LevelAnalyticsTracker& operator=(const LevelAnalyticsTracker&) = delete;

    // One automatic shuffle of the board.
    void IncrementShuffles();
    // One use of a power-up kind (its first use counts 1).
    void IncrementIgpuUsed(IGPUType igpu);

    int Shuffles() const { return _shuffles; }
    // Uses of the kind so far in this game; 0 when never used.
    int IgpuUsed(IGPUType igpu) const;

    const std::string& LevelId() const { return _levelId; }
    int GlobalLevelNumber() const { return _globalLevelNumber; }
    int WorldNumber() const { return _worldNumber; }
    // This game's attempt at its level, 1 for the first game ever of it.
    int Attempts() const { return _attempts; }
    bool IsEndOfContent() const { return _isEndOfContent; }
    // Tells the games apart (two trackers never share one), for reports sent once per game.
    std::uint64_t GameSerial() const { return _gameSerial; }
    const GameDirector& Director() const { return _director; }

private:
    const GameDirector& _director;
    std::string _levelId;
    int _globalLevelNumber = -1;
    int _worldNumber = -1;
    bool _isEndOfContent = false;
    int _attempts = 0;
    std::uint64_t _gameSerial = 0;
    int _shuffles = 0;
    KeloUtilities::OrderedMap<IGPUType, int> _igpusUsed;
};
