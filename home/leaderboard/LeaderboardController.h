#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "home/leaderboard/Leaderboard.h"

// Joins a leaderboard of the game service, refreshes it and keeps it in the
// preference store ("CachedLeaderboard", the last joined id under
// "LastLeaderboardId"), so the home screen can show the last standings at once.
class LeaderboardController {
public:
    using LeaderboardResponse = KeloServices::LeaderboardResponse;
    using Callback = std::function<void(bool)>;

    static constexpr const char* CACHE_KEY = "CachedLeaderboard";
    static constexpr const char* LAST_ID_KEY = "LastLeaderboardId";

    // Makes sure the player exists, then joins (no current leaderboard, or
    // forced) or refreshes; the callback hears true on success.
    static void RefreshLeaderboard(Callback onRefreshed = {}, bool forceNewLeaderboard = false);
    // The stored current leaderboard, or null.
    static const Leaderboard* CurrentLeaderboard();
    static void ClearCurrentLeaderboard();
    static void JoinNewLeaderboard(Callback onComplete = {});
    // LeaderboardControllerException "Not currently in a leaderboard" without one.
    static void UpdateLeaderboard(Callback onComplete = {});
    // Applies an answer for the current leaderboard; false (and a handled
    // report) when it is for another one.
    static bool HandleLeaderboardUpdate(const LeaderboardResponse& updatedLeaderboard);
    // Sets a local score to send and sends it.
    static void AddScoreToLocalPlayer(std::int32_t newHighScore);

    static bool IsCurrentlyAttemptingJoin();
    static engine::Event<>& CurrentLeaderboardUpdated();

    static void ResetForTesting();
};
