#pragma once

class LevelAnalyticsTracker;

// Why a level ended, as the level's analytics report it.
enum class LevelEndReason : int {
    Win = 0,
    OutOfMoves = 1,
    ExitToMenu = 2,
    AppQuit = 3,
};

// Where the level tracker's start and end of a level go: the game's analytics layer
// implements it. The tracker carries what the reports need (the level, its counts, and the
// director with the game's state).
class ILevelAnalytics {
public:
    virtual ~ILevelAnalytics() = default;

    // The level was built; called once per game, before its board exists.
    virtual void StartLevel(const LevelAnalyticsTracker& tracker) = 0;
    // The level ended for the reason; called once per game at most (a game left without
    // any result, such as one whose scene went away, reports none).
    virtual void EndLevel(const LevelAnalyticsTracker& tracker, LevelEndReason reason) = 0;
};
