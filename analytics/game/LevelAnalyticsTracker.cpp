#include "analytics/game/LevelAnalyticsTracker.h"

#include "flow/game/GameDirector.h"

LevelAnalyticsTracker::LevelAnalyticsTracker(GameDirector& director) {
    const GameInfo& gameInfo = director.OriginalGameInfo();
    _levelId = gameInfo.LevelId();
    _globalLevelNumber = gameInfo.GlobalLevelNumber();
    _worldNumber = gameInfo.GlobalWorldNumber();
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
