#pragma once

#include <cstdint>

#include "flow/game/ILevelAnalytics.h"

namespace KeloAnalytics {

// Sends a game's "LevelStarted" and "LevelEnded" events from its tracker, each at most
// once per game: a second start or end of the same game sends nothing and is reported as
// a handled error. A tracking failure (the controller not yet initialised, a provider's
// error) is reported as handled too: analytics never stop a game.
class LevelAnalyticsReporter : public ILevelAnalytics {
public:
    void StartLevel(const LevelAnalyticsTracker& tracker) override;
    void EndLevel(const LevelAnalyticsTracker& tracker, LevelEndReason reason) override;

private:
    std::uint64_t _startedGame = 0;
    std::uint64_t _endedGame = 0;
};

}  // namespace KeloAnalytics
