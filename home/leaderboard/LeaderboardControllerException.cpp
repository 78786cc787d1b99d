/*
 * Builds the exception that leaderboard calls throw or report, attaching the player's and the
 * leaderboard's ids as JSON fields for whoever reads it.
 */
#include "home/leaderboard/LeaderboardControllerException.h"

#include <nlohmann/json.hpp>

#include "home/player/PlayerData.h"

LeaderboardControllerException::LeaderboardControllerException(const std::string& message,
                                                               std::int32_t leaderboardId)
    : engine::Exception(message) {
    With("playerid", nlohmann::ordered_json(PlayerData::Id()));
    With("id", nlohmann::ordered_json(leaderboardId));
}
