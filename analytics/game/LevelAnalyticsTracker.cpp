/*
 * Fixes a game's level, attempt number and serial when the tracker is made, then counts shuffles
 * and power-up uses in memory. Only the attempts per level go to the stored dictionary.
 */
#include "analytics/game/LevelAnalyticsTracker.h"

#include "flow/game/GameDirector.h"
#include "foundation/cache/CachedDictionary.h"
#include "home/ProgressionController.h"

namespace {

// The first serial is 1, which leaves 0 free to mean "no game yet" in the reporter.
std::uint64_t NextGameSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

}  // namespace

LevelAnalyticsTracker::LevelAnalyticsTracker(GameDirector& director)
    : _director(director), _gameSerial(NextGameSerial()) {
    const GameInfo& gameInfo = director.OriginalGameInfo();
    _levelId = gameInfo.LevelId();
    _globalLevelNumber = gameInfo.GlobalLevelNumber();
    _worldNumber = gameInfo.GlobalWorldNumber();
    if (ProgressionController* progression = director.GetServices().progression)
        _isEndOfContent = progression->IsAtEndOfContent();
    // The store holds the games made before this one: with 2 recorded, this is attempt 3, and 3 is
    // written back.
    _attempts = GetAttemptNumber(_globalLevelNumber) + 1;
    CachedDictionary<int, int>(ATTEMPTS_PER_LEVEL_KEY).Set(_globalLevelNumber, _attempts);
}

// Read afresh each time: the store is the one truth across games and restarts.
int LevelAnalyticsTracker::GetAttemptNumber(int globalLevelNumber) {
    int attempts = 0;
    CachedDictionary<int, int>(ATTEMPTS_PER_LEVEL_KEY).TryGetValue(globalLevelNumber, attempts);
    return attempts;
}

void LevelAnalyticsTracker::IncrementShuffles() {
    ++_shuffles;
}

void LevelAnalyticsTracker::IncrementIgpuUsed(IGPUType igpu) {
    ++_igpusUsed[igpu];
}

int LevelAnalyticsTracker::IgpuUsed(IGPUType igpu) const {
    const auto found = _igpusUsed.find(igpu);
    return found == _igpusUsed.end() ? 0 : found->second;
}
