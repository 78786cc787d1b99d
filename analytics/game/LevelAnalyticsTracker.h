#pragma once

#include <string>

#include "foundation/collections/OrderedMap.h"
#include "home/IGPUType.h"

class GameDirector;

// The analytics of one played game: which level it is, and what happened during it that
// the level's end report carries (board shuffles, uses of each in-game power-up). One per
// game, made and kept by the director. Counting never fails.
class LevelAnalyticsTracker {
public:
    // Reads the level from the director's game state, which must be initialised.
    explicit LevelAnalyticsTracker(GameDirector& director);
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

private:
    std::string _levelId;
    int _globalLevelNumber = -1;
    int _worldNumber = -1;
    int _shuffles = 0;
    KeloUtilities::OrderedMap<IGPUType, int> _igpusUsed;
};
